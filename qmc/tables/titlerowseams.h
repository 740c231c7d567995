// titlerowseams.h: the cell rotation a table style's application asks for, until the rotated
// cell contents land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the rotation of the cell at the insertion point: the cell box's text angle, 0 without a
// cell box, 0x7F for a covered position or an empty cell. The stand-in records its call and
// answers 0 (no cell is rotated until the rotated cell contents are built).
[[nodiscard]] BYTE TblCellRotation();
