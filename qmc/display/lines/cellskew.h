// cellskew.h: the lean of a cell of a skewed table: the one geometry by which the formatter keeps
// a skewed cell's lines inside it, the page display draws its sides and guides, the highlight
// inverts it and hit-testing finds the cell under a point.
#pragma once

#include "platform/win/wintypes.h"

struct DSPTABLE;
struct DSPCELL;

// The flags of a skewed rectangle (DspSkewedRectCorners, DspInvertSkewedRect).
enum : UINT {
    kDspSkewVertical = 0x01,       // the top and bottom slope: the offsets move the left and right ends down
    kDspSkewLeftStraight = 0x02,   // a leaning cell keeps its left side upright
    kDspSkewRightStraight = 0x04,  // and its right side
};

// A cell of the skewed row leans: its sides stand lAbove x tan(row angle) to the right of its
// foot at lAbove document units above the cell's bottom, which is lAbove / verticalSkewFactor
// (the factor is tan(90 - row angle)), rounded to the nearest unit; a negative angle leans to the
// left (a negative answer). The row's bottom stays where the rows below it meet it. 0 for a cell
// outside the skewed row (no kDceSkewRow bit), a table without a row skew, or a factor that is 0
// or not finite.
[[nodiscard]] LONG DspSkewRowLean(const DSPTABLE& table, const DSPCELL& cell, LONG lAbove);
// A cell of the skewed column slopes: its top and bottom stand lRight x tan(column angle) (its
// horizontalSkewFactor) below where they meet its left side, lRight document units to the right of
// it, rounded; a negative angle rises (a negative answer). 0 for a cell outside the skewed column
// (no kDceSkewColumn bit), a table without a column skew, or a factor that is not finite.
[[nodiscard]] LONG DspSkewColumnDrop(const DSPTABLE& table, const DSPCELL& cell, LONG lRight);

// The skew of a rectangle of a cell, cx wide and cy high, whose bottom lies lBelow units above
// the cell's bottom (0: the whole cell, or its last piece), for DspSkewedRectCorners. A cell of the
// skewed column: o1 = 0 at its left, o2 = DspSkewColumnDrop at cx, kDspSkewVertical. A cell of the
// skewed row (this rule wins over the column's): o1 = the lean of the rectangle's top
// (DspSkewRowLean at cy + lBelow), o2 = the lean of its bottom (at lBelow), with the straight flags
// of the cell's kDceTextSide (its left side upright) and kDceTextSideRight (its right side). Any
// other cell: zeros and no flags.
void DspCellSkewOffsets(const DSPTABLE& table, const DSPCELL& cell, LONG cx, LONG cy, LONG* pO1, LONG* pO2,
                        UINT* puFlags, LONG lBelow = 0);
// The four corners of a skewed rectangle at (x, y), cx by cy, top-left first and clockwise, into
// pts[0..3]. With kDspSkewVertical: (x, y + o1), (x + cx, y + o2), (x + cx, y + cy + o2),
// (x, y + cy + o1). Otherwise the top moves by o1 and the bottom by o2: (x + o1, y),
// (x + cx + o1, y), (x + cx + o2, y + cy), (x + o2, y + cy), the straight flags keeping the left or
// the right corners at x or x + cx.
void DspSkewedRectCorners(LONG x, LONG y, LONG cx, LONG cy, LONG o1, LONG o2, UINT uFlags, POINT* pts);
