// cellhighlight.cpp: the selection highlighting of text turned inside table cells: the turned
// rectangle of the selected part of a line, inverted as a quadrilateral.
#include "display/screen/cellhighlight.h"

#include "display/lines/dsplists.h"
#include "docwnd/viewops.h"
#include "docwnd/viewstate.h"
#include "engine/engstate.h"

#include <algorithm>

#include <cmath>
#include <numbers>

namespace {

POINT ChPoint(double x, double y)
{
    return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

// The height of the cell's text block: its lines' heights in the view's measure.
LONG ChTextHeight(DSPLISTS* pLists, const DSPCELL& cell, bool bPageView)
{
    LONG h = 0;
    DAMLIST& lines = pLists->list[kDspListLines];
    for (DWORD i = 0; i < cell.lineCount; ++i) {
        DSPLINE line{};
        if (!DAMcopy(&lines, cell.firstLine + i, &line))
            break;
        const LONG cy = bPageView ? line.heightPage : line.heightNormal;
        if (cy > 0)
            h += cy;
    }
    return h;
}

}  // namespace

void DspTurnedCellCorners(const DSPCELL& cell, LONG hText, bool bPageView, LONG x, LONG y, LONG cx, LONG cy,
                          POINT* pts)
{
    const int a = cell.rotationAngle % 3600;
    const bool bUp = a <= 900;
    const double t = a * std::numbers::pi / 1800.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const LONG top = bPageView ? cell.topPage : cell.topNormal;
    const LONG bottom = bPageView ? cell.bottomPage : cell.bottomNormal;
    // The directions along the text and across it (down its lines), y growing downwards.
    const double ax = c, ay = -s;
    const double dx = s, dy = c;
    // The text block (as long as the cell is along the text, hText across) turned about its
    // first corner; its extent fixes where that corner stands: the block's left edge on the cell's
    // left, its bottom on the cell's bottom when turned up to a right angle, else its top on the
    // cell's top.
    const double len = std::fabs(c) >= std::fabs(s) ? (cell.right - cell.left) / std::fabs(c) : (bottom - top) / std::fabs(s);
    const double xs[4] = {0.0, len * ax, len * ax + hText * dx, hText * dx};
    const double ys[4] = {0.0, len * ay, len * ay + hText * dy, hText * dy};
    const double xMin = *std::min_element(xs, xs + 4);
    const double yMin = *std::min_element(ys, ys + 4);
    const double yMax = *std::max_element(ys, ys + 4);
    const double x0 = cell.left - xMin;
    const double y0 = bUp ? bottom - yMax : top - yMin;
    // The selection's offsets inside the block.
    const double along = x - cell.left;
    const double across = y - top;
    const double px = x0 + along * ax + across * dx;
    const double py = y0 + along * ay + across * dy;
    pts[0] = ChPoint(px, py);
    pts[1] = ChPoint(px + cx * ax, py + cx * ay);
    pts[2] = ChPoint(px + cx * ax + cy * dx, py + cx * ay + cy * dy);
    pts[3] = ChPoint(px + cy * dx, py + cy * dy);
}

void DspInvertTurnedCellText(const DSPCELL& cell, DWORD /*iCell*/, LONG x, LONG y, LONG cx, LONG cy)
{
    const VIEWSTATE* pView = g_eng.pView;
    DSPLISTS* pLists = g_eng.pDspLists;
    if (pView == nullptr || pView->ops == nullptr || pLists == nullptr)
        return;
    if ((cell.skewFlags & kDceRotated) == 0 || cell.rotationAngle == 0 || cx <= 0 || cy <= 0)
        return;
    const bool bPageView = (pView->wViewMode & 3) == kVwViewPage;
    POINT pts[4];
    DspTurnedCellCorners(cell, ChTextHeight(pLists, cell, bPageView), bPageView, x, y, cx, cy, pts);
    pView->ops->InvertQuad(pts);
}
