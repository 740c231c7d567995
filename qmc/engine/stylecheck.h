// stylecheck.h: the style in effect at the cursor, and whether a code about to be inserted goes
// into a style's definition instead of the text.
#pragma once

#include "platform/win/wintypes.h"

// Bits of ENGSTATE::bScanState and ENGSTATE::bStyleEval that the check reads.
inline constexpr BYTE kEngScanStyleMet = 0x10;   // the scan met a style in effect at the cursor
inline constexpr BYTE kEngStyleEvaluating = 0x02;
// The bit of the formatter's code-state byte that holds the check off when set now and at the
// last cursor-state snapshot.
inline constexpr BYTE kFmtCodeStateInStyle = 0x04;

// Over the styles and outline definitions (types "0" and "1") of the bound area in rising id
// order: the style of kind 2 whose first-use position is set and greatest (unsigned; a tie keeps
// the lower id; position 0 never counts). 0 with its id in *pdwId, 1 when none qualifies.
int PfxPickFontPacket(DWORD* pdwId);
// The style in effect at the cursor, or 0: mode 2 the open style (g_eng.wOpenStyle); any other
// mode the picked kind-2 style, or the open style when it was met later (an unset position
// counts as the latest) or nothing was picked. 0 unless the style's cached flags have 0x40.
[[nodiscard]] WORD PfxStyleInEffect(int nMode);

// Looks forward from the cursor for a style code: skip codes and 0x22E1 are passed; 0x00DD and
// 0x04DD are stepped over and end the search with 1; any other 0xDD code or the end of the text
// ends it with 1 where it stands; a code that may not be passed here (EngCodeAllowedHere) ends it
// with 0; a hard break (a change of line) ends it with 0 after it; any other code is stepped
// over. With 1, *pwStyle is PfxStyleInEffect(nMode); with 0 it is 0. The cursor is left where the
// search ended.
int EngFindStyleCodeForward(WORD* pwStyle, int nMode);

// 1 while a selection is active, not held by the selection-keep bit 0x02, and the descriptor's
// flags lack 0x04 (never over a selection).
[[nodiscard]] int EngInsertMayMoveCursor(BYTE bPropsFlags);

// The id of the style into whose definition a code with word wCode about to be inserted goes
// instead of the text, or 0. 0 while a style's text is evaluated, while the redirection hold
// count is not 0, or when EngBracketKeepRule(wCode, 0, 1, 0) answers 0 (else its answer is the
// mode). Without a selection (or one of length 0): PfxStyleInEffect(mode) when the scan state
// has 0x10 or the reference scan reports a kind-2 style with flag 0x40, else 0. With one: 0
// when the code-state bit 0x04 is set now and was at the last snapshot, or the snapshot holds no
// style on either side; else the styles found backward and forward from the cursor (the cursor
// returning to the insertion-point marker after each) count only when they are the snapshot's
// style before or after the insertion point (in mode 2 a style whose cached kind has 0x02 counts
// as none): the one left, or with both the forward one when the insertion point is the
// selection's first end (AppSelectionEndsOrdered), else the backward one.
[[nodiscard]] WORD EngInsertStyleCheck(WORD wCode);

// Whether the line holding the code 0x04DD that opens the paragraph style around the cursor is
// flagged (line flag 0x10): 0 at once outside such a style (the formatter's open-style word 0).
// Otherwise searches back for the code (to the top when there is none), reads the flags of the
// line it lands on and comes back: 1 when the flag is set, else 0. The cursor and the markers
// are left as they were.
[[nodiscard]] int EngFindPrev04DDFlagged();
