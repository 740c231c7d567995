// tblsplitjoin.h: ending the row joins that reach below a row of the current table.
#pragma once

#include "platform/win/wintypes.h"

// Every cell of row wRow that is joined with the rows below it stops at that row: its row span
// becomes 1 and its covered position in the next row becomes a cell of its own, which keeps the
// join with the rows further down (its row span the rest of the old one). Contents stay where
// they are. The insertion point comes back.
void TblEndRowJoinsBelow(WORD wRow);
