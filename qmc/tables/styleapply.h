// styleapply.h: a table style given to the current table: the style recorded as the table's, its
// table-level settings taken where the table has none of its own, its header rows made header
// rows (a title row joined or split back), the table's own settings reset or made its own, and
// the per-row pass over every row.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TBLSTYLE;

// TableApplyStyle (command 0x036F): Style (a predefined number 0 to 43, 127 none, or a name),
// ResetAttributes, ShowIn60. Answers 0; a style that cannot be resolved applies none, the options
// still act.
int TableApplyStyle(CQMToken* pToken);

// The table layout takes the style's table-level parts where no command set them (change byte):
// border and default line follow the style, the fill and second fill and the alternation come
// from it (the alternation only when the table has none of its own; a style without one gives
// bands of 1 and 1), and its skew with its tangents (an angle beyond 70 degrees either way is no
// skew in that direction); the settings bits record what follows the style.
void TblLayoutTakeStyle(const TBLSTYLE& style);

// The number type the current table's style gives cell (wRow, wColumn) of a table of cColumns
// columns whose last row is wLastRow: the number-type word and extra byte each from the first
// part that has it, in the order the cells take a style's attributes (the row's entry, else the
// last row's part; the first column's, else the last column's; the whole table's). False when
// the table has no style or its style gives neither.
bool TblStyleCellNumberType(WORD wRow, WORD wColumn, int cColumns, WORD wLastRow, WORD* pwType, BYTE* pbExtra);
