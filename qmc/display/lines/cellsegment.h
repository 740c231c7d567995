// cellsegment.h: the window layer's part in drawing table cells: whether the table-cell guides
// are shown, which decides between guides and borders and which fills count as backgrounds, and
// the drawing of one piece of a cell (its formula indicator, guidelines, borders and guides) row
// by row down to the piece's bottom.
#pragma once

#include "platform/win/wintypes.h"

struct CELLSEGDRAW;
struct DRAWCTX;

inline constexpr BYTE kVwTableCellGuidesBit = 0x20;

// kVwTableCellGuidesBit while the table-cell guides are shown (bit 0x01 of the engine's
// table-guides setting), else 0. The line context is not read.
[[nodiscard]] BYTE VwTableCellGuidesBit(const DRAWCTX* pCtx);

// Draws one piece of the context's current cell (LINESTATE words 2, 3 and 4: table, cell, row)
// between *pTopLeft and *pBottomRight (document units, page-relative), with the call's side bits
// uSides (0x01 left, 0x02 right, 0x04 top, 0x08 bottom) and the drawing record pRec (its side
// bytes are the cell's position flags). The row stands for the cell's line: its top and height
// in the current layout plus the context's pageOriginY.
//  - Outside view mode 6 a row cut below (kCbRowCutBelow) limits the piece: nothing when the
//    piece starts below the row's bottom, a taller piece is cut at it; a cell of one row is cut
//    at its row's bottom; the first row of a cell spanning rows (rowSpan above 1, rowsAbove 0)
//    is drawn row by row (below).
//  - A formula cell (kDceColumnLayout) with "Table Formula Indicators" on: the edges of the
//    table's border (its bottom style with side 0x08 of the record, its right style with 0x02)
//    and the indicator at the bottom-right corner (DspDrawIndicator).
//  - A cell on the table's left or right edge (record sides 0x03) with margin or header/footer
//    guidelines on, outside view mode 6: the guidelines of the context's line rectangle.
//  - The borders (DspDrawCellSides) in view mode 6, in print preview or while the cell guides are
//    hidden; a cell ending in the row with no bottom of its own takes the top of the cell below
//    (a copy of its block), unless the table draws its own borders. pRec->lineFlags takes the
//    row's flags (without 0x04 for a table whose header rows repeat).
//  - The guides, outside view mode 6 and a kind-20 view: while the cell guides are shown (and no
//    print preview), else with the table guidelines on (and no print preview): the record's sides
//    0x0A and the call's 0x05, the bottom when the cell ends in the row and the call has it, less
//    the sides the borders drew; outside guide mode a table with attribute blocks drops the top
//    under a cell above with a bottom border and the left beside a previous cell with a right
//    border. A skewed cell (skewFlags 0x19) through DrawRectSides (slot 37) leaning over its row's
//    band by DspCellSkewOffsets: from the top's corner, its bottom across by the row's lean (or
//    down by the column's slope); any other cell, unless kDceOwnFrame, through DrawGuideLine
//    (slot 36).
// The record's four values are cleared after each drawing. Going on row by row: the top side is
// dropped below the first row, the bottom side comes back with the row that reaches the piece's
// bottom; the context's row and cell and the record's side bytes are put back afterwards. The
// piece's top and bottom are put back before the routine returns (the bottom as cut by a row
// cut below).
void VwDrawCellSegment(DRAWCTX* pCtx, CELLSEGDRAW* pRec, UINT uSides, POINT* pTopLeft, POINT* pBottomRight);
