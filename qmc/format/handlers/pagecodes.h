// pagecodes.h: the handlers of the page-level codes of group 0xD1 that the code interpreter
// does not apply itself: margins and header distances, the page-number position, the footnote
// separator, the page definition check and the page packet.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;
struct FMTPAGENUMPOS;

// The forward handlers take the code after the cursor as the interpreter's handler row hands it
// over (its flags byte and its data; the sizes are read from the code again) and answer a
// continuation action (FMTACTION, format/interp/interp.h). A handler marked "both directions"
// runs backward while step flag 0x01 (kFmtStepBackward) is set; it then restores from the
// code's saved area and answers 0.

// A page setting changed: forward raises fmtChangeCount and asks for the page re-layout
// (fmtMode 0x08); on a backward step lowers the count instead.
void FmtPageSettingChanged();
// 0xD1/0x00, 0x01, 0x1A, 0x1B (top and bottom margins, header and footer distances), forward:
// outside replay a break may go in first (ActInterpretNext); an unchanged value is redundant
// (ActDelete) unless FmtKeepRedundantCodes; else the value in force goes into the saved area,
// the code's becomes current and FmtPageSettingChanged runs (ActMove). A code too short for its
// word is ignored (ActIgnore).
int FmtPageMarginCode(int replay, BYTE* pFlags, BYTE* pData);
// The setting a page margin code 0xD1 of subgroup bSubgroup sets: the top (0x00) or bottom (0x01)
// margin, the header (0x1A) or footer (0x1B) distance; null for any other subgroup.
[[nodiscard]] WORD* FmtPageMarginField(BYTE bSubgroup);
// Before a code that changes the page definition: 0 when it may act here, else an action. In a
// sub-document the break-before-setting answer; in the main text in view-page mode, when the
// page record has both 0x10 and 0x40, 0 if no break was needed, otherwise the byte after the
// cursor is deleted; then ActIgnore inside a table, or the page break 0xB4 goes in before the
// code and the answer is ActInterpretNext.
int FmtCheckPageDefinition();
// 0xD1/0x03, both directions: the page-number position record (FMTPAGENUMPOS). Positions 9 and
// 10 are kept as kinds 4 and 8 with the written value in the last byte. Forward outside replay
// the code's record is completed first: a record that gives its font (bit 0x01 of its first
// byte) has its font entry found again by its packet when the entry number no longer names it,
// one that gives none takes the main font in force at its size; both store the font's line
// height.
int FmtPageNumberPosCode(int replay, BYTE* pFlags, BYTE* pData);
// The actual font the page number of record r prints in: its font entry at its size, upright.
// 0 with the font in *pwFont; 1 when the entry does not name the record's font packet or the
// font cannot be made.
[[nodiscard]] int FmtPageNumberFont(const FMTPAGENUMPOS& r, WORD* pwFont);
// The page-number appearance of a page record from the position record in force: its actual
// font and line height (both 0 for a page without numbers or whose font cannot be had), its
// attribute word and its colour (black, the record's colour byte the shade, 0 full strength).
void FmtPageNumberFill(DSPPAGE* pPage);
// 0xD1/0x0E after the interpreter: the footnote separator record takes the code's values
// (two words, a byte, two words, the line-style packet) and its line style.
void FmtFootnoteSeparatorApply(BYTE* pFlags, BYTE* pData);
// 0xD1/0x18, both directions: the page packet. A code without its packet answers
// ActDeleteNested; an unchanged packet with a 2-byte saved area is redundant.
int FmtPagePacketCode(int replay, BYTE* pFlags, BYTE* pData);
