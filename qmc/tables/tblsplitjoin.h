// tblsplitjoin.h: cutting a joined cell so that a cell starts at a given column, ending the row
// joins that reach below a row, and the current table's last row.
#pragma once

#include "platform/win/wintypes.h"

// The number of the current table's last row (0 outside a table).
[[nodiscard]] WORD TblLastRow();

// At (row, column): when the cell (or covered position) there starts d columns left of the
// column, its column span becomes d and a new cell start with the remaining span, the same row
// span and the same covered bit goes where the d-th column separator (a code 0xE0 of subgroup
// 0x18 to 0x1F, which a join leaves between the contents it joined) stood in its content, or at
// the cell's end when it has fewer; the content after that point belongs to the new cell. 0 when
// the cell was cut; 1 when a cell already starts at the column or the position is not in the
// table. The insertion point comes back.
int TblSplitJoinAt(WORD wRow, WORD wColumn);

// Every cell of row wRow that is joined with the rows below it stops at that row: its row span
// becomes 1 and its covered position in the next row becomes a cell of its own, which keeps the
// join with the rows further down (its row span the rest of the old one). Contents stay where
// they are. The insertion point comes back.
void TblEndRowJoinsBelow(WORD wRow);
