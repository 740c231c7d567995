// tablelayer.h: the table layer of a page's border layers: one table drawing opened per row
// through the view's transform, each cell handed to the cell drawing with its position flags
// and inner-line mask, its diagonals, and the cells of a placed row before the line's cell.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;

// A layer walk's open table drawing.
struct DSPTABLEDRAW {
    bool open;              // a row's drawing is open
    RECT band;              // its band after the box engine's transform (left, top, right, bottom)
    bool metLine;           // the walk has met a line of this page before the current one
};

// Bits of a cell's position flags and inner-line mask (sides 0x01 left, 0x02 right, 0x04 top,
// 0x08 bottom).
enum : UINT {
    kTlyLeft = 0x01,
    kTlyRight = 0x02,
    kTlyTop = 0x04,
    kTlyBottom = 0x08,
    kTlyAllLines = 0x0F,
    kTlyNoInnerTop = 0x0B,
};

// Layer 2 for table line pLine (kDlTableLine; its table, row and cell are LINESTATE words 2, 4 and
// 3): handled when it is its cell's first line (kDlCellFirst), its cell reaches into rows above,
// it is a row line with spacing (kDtCellFirstSpaced) or the first line the walk meets on the page.
// Opens the row's table drawing when none is open: its band (the row's page-view top plus
// pageOriginY over its page-view height, a placed line's placement instead; from the left of the
// row's first cell to rightEnd, less the row's offset plus the horizontal offset) through the box
// engine's screen transform, then BeginGroup (60), PushDrawState (12), MoveOrigin (14) to the
// band's corner and PushTransform (0) with (0, 0, width, height, 0, 0, 0xFFFF0000, 0xFFFF0000).
// A placed line with kDtRowRest in a cell past the first column draws the row's earlier cells
// first (DspDrawRowRest). The cell is drawn (DspDrawRowCells) with its position flags and mask,
// then its diagonals; a cell reaching the table's last column closes the drawing. Nothing for a
// line whose table, row or cell cannot be reached.
void DspDrawTableLayerLine(DRAWCTX* pCtx, DSPTABLEDRAW* pDraw, const DSPLINE* pLine);
// Closes an open table drawing: PopTransform (1), PopDrawState (13) and EndGroup (61) with the
// band's corner, width and height. Nothing when none is open.
void DspCloseTableDrawing(DSPTABLEDRAW* pDraw);

// For the context's placed table line (lineRec, kDlTableLine with kDlRowPlacement): draws the
// cells of its row from the row's firstCell up to the line's cell (LINESTATE word 3), each as the
// table layer draws a cell, with the inner-line mask 15. The cell word and slot are put back
// afterwards. Nothing without the line, its row or its table.
void DspDrawRowRest(DRAWCTX* pCtx);
