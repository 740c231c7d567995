// fmtutil.h: small formatter utilities that editing, numbering and table code share: the
// numbering style letters, whether a code may carry an attribute run, the decimal alignment
// position of a table cell, and saving the code stack's window across a nested format.
#pragma once

#include "platform/win/wintypes.h"

// The numbering style of a style letter ('1' 0, 'a' 1, 'A' 2, 'i' 3, 'I' 4, '0' 6, 'O' 7, 'F' 8)
// into *pStyle: 0, or 1 with *pStyle untouched for any other letter.
[[nodiscard]] int FmtNumberStyleFromLetter(BYTE bLetter, BYTE* pStyle);
// The letter of a numbering style: 0, or 1 with *pLetter untouched for a style without one.
[[nodiscard]] int FmtNumberLetterFromStyle(BYTE bStyle, BYTE* pLetter);
// 1 unless the code word is a skip code or a line or page break that ends a table cell or a
// column (an attribute run closes before such a code).
[[nodiscard]] int FmtCodeTakesAttr(WORD wCode);
// The alignment position of decimal alignment in the open table cell (cell 0 when none is open),
// in 16-bit arithmetic: the column definition's offset when its flags have 0x08, else (its
// flags' high nibble + 1) x the width of '0'; paraRight - offset when the offset is below
// W = paraRight - limitLeft, else paraRight - (W - the width of '0'), that difference taken as 0
// when negative.
[[nodiscard]] WORD FmtDecimalAlignPos();
// Saves the code stack's window (g_fmt.codeStack) on a heap array that grows by 20 entries: 0, or
// 1 with nothing saved when the array cannot grow.
[[nodiscard]] int FmtCodeStackSave();
// Gives back the window saved last: 0, or 1 with the window unchanged when none is saved.
[[nodiscard]] int FmtCodeStackRestore();
// The indent level of the cursor, 0 to 8: the tab stops of the set in force that lie after the
// line's left edge up to the current position, plus 1, at most 8; 0 at the line start or when
// the set has no stop.
[[nodiscard]] BYTE FmtIndentLevel();
// Replaces the paragraph-number pair at the start of the cursor's line (its begin code 0xD4/0x32,
// the number text up to its end code 0xD4/0x33, and the skip codes before it) by a new pair whose
// begin carries the cbData bytes of pData; the cursor ends before the new begin code. 0, or 1
// when the line holds no such pair (nothing changes).
int FmtParaNumberCodeRewrite(const BYTE* pData, UINT cbData);
