// tblqueries.h: the system-variable queries about the table at the insertion point: where it is
// (row, column, the cell's address), the current cell's attributes, flags, justification and
// alignment, its formula, fill and diagonals, and whether an editable cell follows.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// An array of one cell holding lValue as type cType ('C' an enumeration constant, 'I' integer,
// 'U' unsigned 16-bit, 'X' a 16-bit measure); the count 1, or 0 and null when no array could be
// had.
[[nodiscard]] TOKENPARAM* TblEnvOneCell(char cType, LONG lValue, int* pnCount);

// The queries 0x4165 to 0x4185 (envBetweenTableCodes .. envTableLastCell): one routine that
// switches on the query number. Outside a table the cell queries answer 0, envColumn the text
// column, envCell nothing; envRowHeight is not answered here.
TOKENPARAM* TblEnvCellQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envCellFill: without a fill of its own 0x7E (the cell follows the table or column), or 0x7F
// when the cell's fill is explicitly none; with one, the fill packet's number.
TOKENPARAM* TblEnvCellFill(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// TableCellDiagonalLineQry: 1 for the diagonal from top left to bottom right, plus 2 for the
// other one.
TOKENPARAM* TblEnvCellDiagonals(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
