// cellrange.h: the block of the current table-cell selection in the display's cell records.
#pragma once

#include "engine/selkinds.h"
#include "platform/win/wintypes.h"

// The current table-cell selection as the page drawing and the hit test read it: the table's
// record in the display's table list, the block's first and last column, and the cell records of
// its first and last cell, counted from the table's first cell record. FALSE without a cell
// selection, or when the insertion point's table has no cell records laid out.
[[nodiscard]] BOOL EdtTableSelectionRange(EDTCELLRANGE* pRange);
