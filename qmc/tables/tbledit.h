// tbledit.h: the table commands that are neither format nor structure commands: the jumps to the
// next and previous table or floating cell, and the table options for automatic rows and cell
// locks.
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

// The document-information queries 0x411C to 0x4122: a string field of the document's packet of
// type 3, read as 322 bytes at the query's offset. At most 161 16-bit characters are taken and the
// answer always ends with a terminator: a field without one ends at its size. No packet: notice
// 20508 and no value; a packet too short for the field: notice 25 and no value.
TOKENPARAM* TblDocInfoQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
