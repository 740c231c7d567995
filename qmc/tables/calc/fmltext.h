// fmltext.h: the text form of a compiled formula, as the formula bar, the dialogs and the
// copying of formulas show it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// Writes the text of the cb bytes of tokens at p into pOut (cchRoom characters with the
// terminator) for the formula cell (row, column): stops where the room ends and answers the
// length written in bytes (two a character).
UINT CalcFormulaToText(const BYTE* p, UINT cb, LPWSTR16 pOut, UINT cchRoom, int nRow, int nColumn);
// The column letters of a column (0 is A, 25 Z, 26 AA), at most 4 letters.
std::u16string CalcColumnLetters(int nColumn);
// The formula of the cell at the insertion point as text into pwzOut (cchMax characters with the
// terminator); empty outside a table cell or for a cell without a formula.
void CalcFormulaText(LPWSTR16 pwzOut, UINT cchMax);
