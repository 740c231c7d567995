// alignrun.h: the aligned run that text after a centre, flush-right or decimal tab forms: moved
// as text joins it, ended by a decimal tab's decimal character.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// 0 when text offset dwAddr lies in the loaded text before the cursor, with *ppOut pointing at
// it (cb bytes of it loaded before the cursor); else 1.
int FmtTextAddressAt(DWORD dwAddr, UINT cb, BYTE** ppOut);
// 1 when a full reformat is forced or the cursor lies before the end of the reformat range.
[[nodiscard]] int FmtInReformatRange();
// Moves the open aligned run (FMTSTATE::grp.align), only while the paragraph's justification is
// left or full (0, 1, 4). With iReset 1 the targets are 0; otherwise each target is the
// alignment position less the text gathered since the run's start (halved for a centred run,
// alignState 0x01-0x7F), never below 0; the width targets never below the left limit (the
// paragraph's for the kinds 0x40 and 0x80, else the page's). The tab code's record in the text
// receives the three targets (width, secondary width, characters); when it is no longer in the
// loaded text nothing more happens. Each measure then moves to its target, the running maximum
// width with lineWidth when they were equal; the advance codes after the run follow the width.
void FmtSettleAlignment(int iReset);
// FmtSettleAlignment(1).
void FmtSettleAlignmentNow();
// FmtSettleAlignment(0) at a code met inside the open run, with the text gathered so far; on
// the walk back to the cursor (EngReformatLine), which stops inside the run, the run's code
// record is left as the line's whole layout wrote it.
void FmtSettleAlignmentSoFar();
// How far the open aligned run is drawn from where the line state at the cursor has it: the
// target the line's whole layout left in the run's code record, less the run's start so far.
// A layout that stops at the cursor inside the run has settled it with part of its text only
// (or, passing the line again, not at all), while the line is drawn from the record; the caret
// and the seek along the line add this to stand where the text is drawn. 0 when no run is open
// or its record is not in the loaded text.
LONG FmtOpenRunShift();
// The alignment-character hook of the character path, while a decimal alignment is open (both
// top bits of alignState): the decimal-alignment character, or ")" inside a table or with the
// decimal flag, ends the aligned part (FmtEndPendingAlignment).
void FmtAlignCharHook(WCHAR16 ch);
// Ends the aligned run that is open at the cursor: 0 at once when none is (alignState 0).
// Otherwise the run settles (FmtSettleAlignment(0)) and alignState is cleared; unless the
// paragraph is centred or flush right, or the cursor lies beyond the reformat range, the
// alignment end 0x88 goes in at the cursor (the edit marker kept on its side) and the cursor
// steps over it, counted on the line; the reformat range then covers the cursor. Answers 0.
int FmtEndPendingAlignment();
// The decimal-alignment character in force at the cursor (the settings' wDecimalChar, which the
// 0xD4/0x00 and language codes set) and the decimal flag byte (")" also ends a decimal
// alignment), with the line re-established first when the cursor moved without the formatter.
// The application bar's alignment box shows them.
void FmtDecimalAlignment(WORD* pwChar, BYTE* pbFlags);
