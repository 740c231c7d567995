// cellsides.h: the drawing record of one piece of a table cell, filled by the row-cell driver
// for the window layer's cell segment drawing; the border routine that draws a piece's fill and
// sides, and a cell's diagonals.
#pragma once

#include "platform/win/wintypes.h"

// Bits of CELLSEGDRAW::state.
enum : BYTE {
    kCsdMoreFollows = 0x03,     // more of the cell follows (0x01 and 0x02)
    kCsdContinues = 0x10,       // the segment goes on over the following lines
    kCsdDrawing = 0x20,         // a drawing is under way
};

// What one piece of a cell is drawn with: its border block, the side bits of the cell (position
// flags: 0x01 left, 0x02 right, 0x04 top, 0x08 bottom on the table's edge) twice, the drawing's
// state and the line's flag byte. The four values are cleared after each drawing.
struct CELLSEGDRAW {
    const void* borders;        // the cell's border block, or null
    WORD values[4];
    BYTE sides;
    BYTE state;                 // kCsd* bits
    BYTE lineFlags;
    BYTE sides2;
};

struct DRAWCTX;

// The page display's border routine for one piece of a cell, between the corners *pTopLeft and
// *pBottomRight (document units, in the transform the table drawing pushed): the fill of the
// record's border block (CELLBORDERS, when it carries one, kCbsFill) over the rectangle in its
// shaded colour (the box engine's BoxDrawSolidFill, on the screen and on paper), then each side
// of uSides (0x01 left, 0x02 right, 0x04 top, 0x08 bottom) with its line style through the box
// engine's line routine: the style the block gives a side it
// sets (no line for a side it sets to style 0), else the table's default line (LINESTATE word 2's);
// a side on the table's outer edge where the table's border (DSPTABLE::borders) has a line takes
// that line instead, in the border's colour when it has its own: the left, right and top moved in
// by half its width (inside the edge), the bottom moved out (below the last row, in the room the
// table's end keeps). A cell of a skewed table's leaning row or sloping column draws its sides
// between the corners of its piece as DspCellSkewOffsets leans it, measured from the bottom of
// the row's band (the fill stays the rectangle). Answers the sides drawn; a side whose
// style cannot be had is not drawn. Styles loaded for the call are freed before it returns.
UINT DspDrawCellSides(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight, CELLSEGDRAW* pRec, DRAWCTX* pCtx);

// Draws the diagonals of the context's current cell (LINESTATE words 2, 4 and 3) whose border
// block asks for them (diagonals above kCbsDiagonalMin): kCbsFalling from the top left to the
// bottom right, kCbsRising from the bottom left to the top right, between the inner corners (the
// cell's left and width and the row's, or a kept row's placement's, top and height, the cell's
// own height when it has one, less the four border widths of DspCellBorderWidths). A leaning cell
// of a skewed table (the cell without kDceOwnFrame) moves the corners as DspCellSkewOffsets leans
// that inner rectangle, its bottom the bottom width above the cell's. The style is the
// table's default line, else built-in line style 1 (PfxGetTypeBPacket, BoxLoadLineStyle, freed
// after); the colour is the block's fillColor when it carries one. Outside printing the lines are
// drawn between PushDrawState (12), MoveOrigin (14) to the rectangle's corner and PushTransform
// (0), and PopTransform (1), PopDrawState (13), relative to that corner. Nothing when printing a
// cell that spans two rows or more from a row not cut below, or when a record or the block is
// missing.
void DspDrawCellDiagonals(DRAWCTX* pCtx);
