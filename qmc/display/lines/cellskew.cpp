// cellskew.cpp: the lean of a cell of a skewed table (its skewed row's sides, its skewed column's
// top and bottom) and the corners of a skewed rectangle.
#include "display/lines/cellskew.h"

#include "display/lines/dsptables.h"

#include <algorithm>
#include <cmath>

namespace {

// A product rounded to the nearest unit and kept within 32 bits; 0 when it is not finite.
LONG CskRound(double d)
{
    if (!std::isfinite(d))
        return 0;
    return LONG(std::lround(std::clamp(d, -2147483647.0, 2147483647.0)));
}

}  // namespace

LONG DspSkewRowLean(const DSPTABLE& table, const DSPCELL& cell, LONG lAbove)
{
    const double v = table.verticalSkewFactor;
    if (table.rowSkew == 0 || (cell.skewFlags & kDceSkewRow) == 0 || v == 0.0 || !std::isfinite(v))
        return 0;
    return CskRound(double(lAbove) / v);
}

LONG DspSkewColumnDrop(const DSPTABLE& table, const DSPCELL& cell, LONG lRight)
{
    const double h = table.horizontalSkewFactor;
    if (table.columnSkew == 0 || (cell.skewFlags & kDceSkewColumn) == 0 || !std::isfinite(h))
        return 0;
    return CskRound(double(lRight) * h);
}

void DspCellSkewOffsets(const DSPTABLE& table, const DSPCELL& cell, LONG cx, LONG cy, LONG* pO1, LONG* pO2,
                        UINT* puFlags, LONG lBelow)
{
    LONG o1 = 0, o2 = 0;
    UINT uFlags = 0;
    // The skewed column: its top and bottom fall (or rise) from its left side across its width.
    if (const LONG lDrop = DspSkewColumnDrop(table, cell, cx); lDrop != 0) {
        o2 = lDrop;
        uFlags = kDspSkewVertical;
    }
    // The skewed row: its sides lean, further at the top than at the bottom.
    const LONG lTop = DspSkewRowLean(table, cell, cy + lBelow);
    const LONG lBottom = DspSkewRowLean(table, cell, lBelow);
    if (lTop != 0 || lBottom != 0) {
        o1 = lTop;
        o2 = lBottom;
        uFlags = ((cell.skewFlags & kDceTextSide) != 0 ? kDspSkewLeftStraight : 0u) |
                 ((cell.skewFlags & kDceTextSideRight) != 0 ? kDspSkewRightStraight : 0u);
    }
    *pO1 = o1;
    *pO2 = o2;
    *puFlags = uFlags;
}

void DspSkewedRectCorners(LONG x, LONG y, LONG cx, LONG cy, LONG o1, LONG o2, UINT uFlags, POINT* pts)
{
    if ((uFlags & kDspSkewVertical) != 0) {
        pts[0] = POINT{x, y + o1};
        pts[1] = POINT{x + cx, y + o2};
        pts[2] = POINT{x + cx, y + cy + o2};
        pts[3] = POINT{x, y + cy + o1};
        return;
    }
    const bool bLeft = (uFlags & kDspSkewLeftStraight) != 0;
    const bool bRight = (uFlags & kDspSkewRightStraight) != 0;
    pts[0] = POINT{bLeft ? x : x + o1, y};
    pts[1] = POINT{bRight ? x + cx : x + cx + o1, y};
    pts[2] = POINT{bRight ? x + cx : x + cx + o2, y + cy};
    pts[3] = POINT{bLeft ? x : x + o2, y + cy};
}
