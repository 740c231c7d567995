// rowcells.h: handing a table cell on a page to the window layer's cell segment drawing, in
// pieces below a row of narrower cells.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// The row number the cell walker gives the context's current cell (table, row and cell of
// LINESTATE words 2, 4 and 3): the row index less the table's firstRow; on a page that began
// inside the table (its startState word 2 is the table) the row index less the page's startState
// word 4, plus the repeated header rows and one when the page repeats them (kDp2RepeatHeader)
// and the table has a header row link; less rowsAbove for a cell reaching into rows above that
// does not continue from an earlier page. 0 when a record is missing.
[[nodiscard]] LONG DspCellWalkRow(DRAWCTX* pCtx);

// Draws the context's current cell between the two corners with position flags p and inner-line
// mask s: one VwDrawCellSegment call, or, for a cell spanning columns drawn with its inner top
// line (s 0x04), one per cell of the row above it covers: each piece ends where that cell ends
// (its left + width moved by the difference of the two rows' offsets over unitDivisor) when that
// lies left of the cell's right edge. The right flags (0x02 of p and s) go with the last piece
// only, the left flags (0x01) with the first only. Each piece gets its own CELLSEGDRAW with the
// cell's border block and p. Nothing when a record is missing; the corners are left as given.
void DspDrawRowCells(DRAWCTX* pCtx, UINT p, UINT s, POINT* pTopLeft, POINT* pBottomRight);
