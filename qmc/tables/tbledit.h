// tbledit.h: the table commands that are neither format nor structure commands: entering a table
// or floating cell, the jumps to the next and previous table or floating cell, the table options
// for automatic rows and cell locks, the formula modes, and the column adjustments the ruler sends
// while the user drags a table's markers.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The next table or floating cell after the insertion point: a table is entered at cell (0, 0),
// a floating cell just after its begin code. Where there is none the insertion point stays.
int TablePosNextTable(CQMToken* pToken);
// The table or floating cell before. From the start of a cell the search begins before the
// current table (so the table before is found); from inside a cell's text it finds the current
// table, and the move ends at its cell (0, 0).
int TablePosPreviousTable(CQMToken* pToken);
// State 1: Tab in the last cell adds a row; State 0: it leaves the table; other values change
// nothing. The table's definition is rewritten with the pending table change.
int TableInsertAutoRow(CQMToken* pToken);
// State 1: cell locks are disabled (Tab stops on locked cells); any other value enables them.
int TableDisableCellLocks(CQMToken* pToken);

// Enters the nearest table: its column list's end is sought backward, else forward; the insertion
// point goes to the cell at the row and column it stood in (cell (0, 0) from outside a table),
// which becomes the previous position. Where no table is found the insertion point stays.
int TableEdit(CQMToken* pToken);
// Enters the nearest floating cell (its begin code sought backward, else forward): the insertion
// point stands just after the begin code. Where none is found it stays.
int FloatingCellEdit(CQMToken* pToken);

// Command 0x0308: State non-zero sets the formula-entry mode (content typed into a cell is
// compiled as a formula, kTblCalcFormulaEntry of g_bTblFormulaFlags), 0 clears it.
int TableFormulaEntryMode(CQMToken* pToken);

// The ruler's table drag: TableAdjustBegin holds the display's refresh (and flushes the pending
// document change) until TableAdjustEnd. TableAdjustColumnWidth (Column, Width) sets a column's
// width (a column at or beyond the column count is ignored): a relative or percentage column
// keeps it as a relative width in the view's pixels, any other its width. TableAdjustPosition
// (Position) places the table at an absolute position and rewrites its definition at once.
// TableAdjustEnd writes the changed columns and lays the table's rows out again; in the web view
// every column becomes relative and the table's width (WebTableProperties, pixels) their sum,
// the table full width. Then the refresh is released.
int TableAdjustBegin(CQMToken* pToken);
int TableAdjustColumnWidth(CQMToken* pToken);
int TableAdjustPosition(CQMToken* pToken);
int TableAdjustEnd(CQMToken* pToken);
// Whether a column width was adjusted since the last TableAdjustEnd.
[[nodiscard]] bool TblAdjustPending();

// The document-information queries 0x411B to 0x4122. 0x411B: the date and time stored at offset 4
// (10 bytes), under the language's default date format (at most 161 characters). The others: a
// string field of the document's packet of
// type 3, read as 322 bytes at the query's offset. At most 161 16-bit characters are taken and the
// answer always ends with a terminator: a field without one ends at its size. No packet: notice
// 20508 and no value; a packet too short for the field: notice 25 and no value.
TOKENPARAM* TblDocInfoQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
