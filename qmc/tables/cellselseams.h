// cellselseams.h: starting and extending a table-cell selection, until the table selection
// work lands.
#pragma once

#include "platform/win/wintypes.h"

// The cell-selection modes; the selection word carries the mode in its bits 0x0700 (mode << 8).
enum : int {
    kTblCellSelRows = 1,      // grows row by row (vertical moves)
    kTblCellSelColumns = 2,   // grows column by column
    kTblCellSelRowEnds = 3,   // runs to the beginning or end of the row
    kTblCellSelCells = 4,     // grows cell by cell
};
// The mode of the current cell selection, 0 when none.
[[nodiscard]] int TblCellSelMode();
// Starts a cell selection of the mode anchored at the cell the cursor is in, replacing one of
// another mode.
void TblCellSelectStart(int nMode);
// Grows the cell selection from its anchor to the cell the cursor is in now.
void TblCellSelectExtend();
