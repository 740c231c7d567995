// tbledit.h: the table commands that are neither format nor structure commands: the jumps to the
// next and previous table or floating cell, and the table options for automatic rows and cell
// locks.
#pragma once

class CQMToken;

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
