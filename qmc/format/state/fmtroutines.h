// fmtroutines.h: small routines of the formatter's page-level work: the margin code a column
// start puts in, the page's line advance while balancing, and the data of the code after the
// cursor.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// Bits of the margin code's flags byte.
enum : BYTE {
    kFmtMarginNarrow = 0x01,     // the new margins are narrower than the old
    kFmtMarginColumn = 0x02,     // they are a column's
    kFmtMarginHanging = 0x04,    // a temporary indent is in force
};
// The margin code 0xE2/0x00 and its whole size: flags byte and four words, and the page-event
// margins in force in its saved area.
inline constexpr WORD kFmtCodeMargins = 0x00E2;
inline constexpr UINT kFmtMarginCodeData = 9;
inline constexpr UINT kFmtMarginCodeSize = 27;

// Puts the margin code in at the cursor when the current column's limits differ from the line's
// (lineLeft, lineRight) or a margin flag asks for it: flags, the old and the new left and right
// words; the reformat range is marked and the cursor steps over the code. 1 when it did, else 0.
int FmtInsertMarginCode();
// While columns or the page are being balanced: the page's line count one down (bDown) or up and
// both vertical positions by the line advance.
void FmtPageLineAdvance(bool bDown);
// Makes bKind the justification in force: justifyKind, the alignment state it gives (Center
// 0x40, Right 0x80, DecAlign 0xC0) and the line limits; DecAlign puts the aligned run's position
// (both widths) on the column's decimal position, FmtDecimalAlignPos.
void FmtSetJustification(BYTE bKind);
// The paragraph's justification under the columns in force: in balanced newspaper columns Full
// and FullAll lines are set Left (a balanced column must not stretch its short last lines).
void FmtPickJustification();
// Ends the justified part of a line at an end-of-alignment code (0x88, 0x89): DecAlign justifies
// the line and moves both widths by the record's end extra; Center justifies, steps the
// justification list to the next record and moves lineWidth by the end extra (lineWidth2 too,
// unless the line was wider than its limits, kDsgSpaceBased) and lineChars by the per-character
// extra; Right and the other kinds leave the widths. Then the alignment is closed, the line width
// is noted as the base of what follows (advanceTabBase, lineCharMark), the line limits are
// recomputed and the space counters start again.
void FmtFinishJustifiedLine();
// The data of the variable-length code after the cursor, behind its packet ids; null when there
// is none or it is damaged.
[[nodiscard]] BYTE* FmtCodeDataAfterIds();

// The mark the code-run check answers with when a run of setting codes follows the cursor.
inline constexpr WORD kFmtRedundantRunMark = 0x5354;
// What FmtRemoveRedundantCodes does with a code that asks for what is in force.
enum : int {
    kFmtRedundantDelete = 0,
    kFmtRedundantKeep = 1,
    kFmtRedundantRecord = 2,
};
// Only after wMark kFmtRedundantRunMark: walks the run of setting codes after the cursor, each one
// a code whose bit bValues selects: 154 (0x01), the face 6868 (0x02) and size 7124 (0x04) of the
// main font, the colour 6356 (0x08), the language 7380 (0x10), the highlight 251 (0x20), the face
// 20180 (0x40) and size 20436 (0x80) of the second font. A code that asks for what is in force
// (the font's packet or size, the text colour, the language, the open highlight; 154 holds no
// state and never does) is deleted, kept, or kept with its text offset appended to *pRecorded
// (iKind kFmtRedundantDelete, Keep, Record); the others are passed. The run ends at the first
// other code or the end of the text, and the cursor comes back to where it began. The number of
// codes that asked for what is in force.
int FmtRemoveRedundantCodes(WORD wMark, int iKind, BYTE bValues, std::vector<DWORD>* pRecorded);
