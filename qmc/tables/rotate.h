// rotate.h: the rotation of a cell's contents as the cell box at its start carries it.
#pragma once

#include "platform/win/wintypes.h"

// TblCellRotation's answer for a covered position or an empty cell.
inline constexpr BYTE kTblRotationNoCell = 0x7F;

// The rotation of the cell at the insertion point: the text angle (0 none, 1 90 degrees, 2 180, 3
// 270) of the cell box, the text box that stands first in the cell; 0 for a cell that starts with
// anything else; kTblRotationNoCell for a covered position or an empty cell. The insertion point
// ends at the cell's start.
[[nodiscard]] BYTE TblCellRotation();
