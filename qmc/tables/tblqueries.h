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
// column, envCell nothing. envRowHeight: nothing outside a table; for a row of automatic height
// kind (row flags 0x20, 0x40, 0x80) its stored height (X) and the kind (I: 2 for 0x20, else 3);
// otherwise one X, the fixed row's height or else the current line's.
TOKENPARAM* TblEnvCellQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envCellFill: without a fill of its own 0x7E (the cell follows the table or column), or 0x7F
// when the cell's fill is explicitly none; with one, the fill packet's number.
TOKENPARAM* TblEnvCellFill(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// TableCellDiagonalLineQry: 1 for the diagonal from top left to bottom right, plus 2 for the
// other one.
TOKENPARAM* TblEnvCellDiagonals(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The table modes: 0x4189 the formula point mode (bit 0x01 of the table tool byte), 0x418A the
// formula-entry mode, 0x418B the calculation mode (0 manual, 1 the table, 2 the whole document),
// 0x41F4 whether objects that use named table data are notified, 0x4199 whether the document has
// calculation records of table cells.
TOKENPARAM* TblEnvModeQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envTableAlternateFill: the alternation as TableAlternateFillSet takes it (I: 0 off, 1
// checkerboard, 2 rows, 3 columns), the band and the alternate band (U); 0, 1, 1 outside a table.
TOKENPARAM* TblEnvAlternateFill(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The skew queries 0x4246 to 0x424C from the current table's layout record: the row and column
// angles (U), the flags of skewed text, square ends and joined corners; 0 outside a table, except
// envTableSkewedColumn, which answers 2 when the last column is the skewed one, else 1.
TOKENPARAM* TblEnvSkewQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The line and fill queries, answered from the table's own state (the packet numbers, as
// envCellFill answers a cell's fill): 0x418C envTableDefaultLine the table's default line (0x7F
// none; nothing outside a table); 0x418D (side: 0 left, 1 top, 3 right, 4 bottom) the cell's line
// on that side, 0x7E when it has none of its own (nothing outside a table or for another side);
// 0x41C5 envTableSecondFillStyle the table's second fill, nothing without one.
TOKENPARAM* TblEnvLineQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
