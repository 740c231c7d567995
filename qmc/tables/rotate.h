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

class CQMToken;

// Notices of the rotation.
inline constexpr WORD kTblNoticeLockedNotRotated = 0x506C;   // a locked cell is left unrotated
inline constexpr WORD kTblNoticeNothingRotated = 0x509D;     // nothing could be rotated

// TableCellRotateContents (command 0x03C1, Angle 0 none, 1 90, 2 180, 3 270): every cell of the
// selected rectangle (the current cell without a selection) is turned to Angle through its cell
// box (BoxRotateCellContents), except an empty cell, an unturned cell asked for 0, a cell already
// at Angle, a locked cell while the table's locks are enabled (notice 0x506C, once) and a cell of
// the skewed first row or the skewed column. Notice 0x509D when no cell was turned. The insertion
// point comes back. Answers 0.
int TableCellRotateContents(CQMToken* pToken);
