// titlerowseams.h: the cell join and the cell rotation a table style's application asks for,
// until the join and split routines and the rotated cell contents land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: joins the rectangle of cells (wFirstRow, wFirstColumn) to (wLastRow, wLastColumn) into one
// cell. The stand-in records the first row and changes nothing; the join routine will write the
// spans, cover the other positions and move their contents and records.
void TblJoinCells(WORD wFirstRow, WORD wFirstColumn, WORD wLastRow, WORD wLastColumn);
// SEAM: the rotation of the cell at the insertion point: the cell box's text angle, 0 without a
// cell box, 0x7F for a covered position or an empty cell. The stand-in records its call and
// answers 0 (no cell is rotated until the rotated cell contents are built).
[[nodiscard]] BYTE TblCellRotation();
