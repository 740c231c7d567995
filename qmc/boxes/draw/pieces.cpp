// pieces.cpp: the straight pieces of a border snapped to the device grid, and their variants: a
// skewed polygon for an area with slanted edges, a zigzag for wave lines, and the print view's
// rectangle commands.
#include "boxes/draw/borderdraw.h"

#include "boxes/styles/fillstyle.h"
#include "engine/linestyles.h"
#include "platform/maker/vgx/gidevice.h"
#include "print/drawseams.h"

#include <algorithm>
#include <vector>

namespace {

inline constexpr int kOrientVertical = 0;
inline constexpr int kOrientHorizontal = 1;
inline constexpr UINT kShapeLine = kGiShapeOutline | kGiShapeFill;   // 0xA000: a piece's polygon
// Zigzag segments sent in one Polyline.
inline constexpr UINT kZigzagBatch = 100;
enum : UINT { kZzLeft = 1, kZzRight = 2, kZzTop = 4, kZzBottom = 8 };
inline constexpr BYTE kZzReverse = 0x80;
inline constexpr BYTE kZzDouble = 0xC0;

LONG Floor(LONG v, LONG g)
{
    const LONG q = v / g;
    return (v % g != 0 && v < 0 ? q - 1 : q) * g;
}

// The far edge of a piece of thickness t from its near edge.
LONG FarEdge(LONG lNear, WORD t)
{
    if (t == 0)
        return lNear;
    if (t == 1)
        return lNear + 1;
    return lNear + t - 1;
}

// The drawing of one snapped piece (left, top, right, bottom): skewed, zigzag, band or LineRect.
void DrawPiece(LONG l, LONG t, LONG r, LONG b, WORD wThick, UINT uZigzagDir, int nOrient, BYTE bSkewSet,
               BOXDRAWAREA* pArea)
{
    CGIBASE* pGi = BoxDrawDevice();
    if (pGi == nullptr)
        return;
    if (pArea != nullptr && pArea->bSkew != 0) {
        pArea->bSkew = BYTE((pArea->bSkew & ~(kBdaSkewOnLeft | kBdaSkewOnRight)) | bSkewSet);
        BoxDrawSkewedArea(POINT{l, t}, POINT{r, b}, kShapeLine, pArea);
        return;
    }
    if (g_boxDraw.bZigzag != 0) {
        BoxDrawZigzag(pGi, POINT{l, t}, POINT{r, b}, wThick, uZigzagDir, g_boxDraw.bZigzag);
        return;
    }
    if (g_boxDraw.fBandFill) {
        BoxBandRect(pGi, POINT{l, t}, POINT{r, b});
        return;
    }
    (void)pGi->LineRect(l, t, r, b, nOrient);
}

}  // namespace

// The far end of a piece along its length is the pixel of the corner's coordinate, as the pieces
// that end at the right or bottom coordinate take it: so a vertical and a horizontal piece meet
// at the bottom-right corner as at the other three, wherever the corner falls on the grid.
void BoxDrawVerticalLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea)
{
    const LONG l = Floor(tl.x, g_boxDraw.ux);
    const LONG t = Floor(tl.y, g_boxDraw.uy);
    const LONG b = Floor(br.y, g_boxDraw.uy);
    DrawPiece(l, t, FarEdge(l, wThick), b, wThick, kZzLeft, kOrientVertical, kBdaSkewOnLeft, pArea);
}

void BoxDrawLeftLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea)
{
    const LONG d = wThick == 0 ? 1 : LONG(wThick) - 1;
    const LONG l = Floor(br.x - d, g_boxDraw.ux);
    const LONG t = Floor(tl.y, g_boxDraw.uy);
    const LONG b = Floor(br.y, g_boxDraw.uy);
    DrawPiece(l, t, FarEdge(l, wThick), b, wThick, kZzRight, kOrientVertical, kBdaSkewOnRight, pArea);
}

void BoxDrawHorizontalLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea)
{
    const LONG t = Floor(tl.y, g_boxDraw.uy);
    const LONG l = Floor(tl.x, g_boxDraw.ux);
    const LONG r = Floor(br.x, g_boxDraw.ux);
    DrawPiece(l, t, r, FarEdge(t, wThick), wThick, kZzTop, kOrientHorizontal, 0, pArea);
}

void BoxDrawTopLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea)
{
    const LONG d = wThick == 0 ? 1 : LONG(wThick) - 1;
    const LONG t = Floor(br.y - d, g_boxDraw.uy);
    const LONG l = Floor(tl.x, g_boxDraw.ux);
    const LONG r = Floor(br.x, g_boxDraw.ux);
    DrawPiece(l, t, r, FarEdge(t, wThick), wThick, kZzBottom, kOrientHorizontal, 0, pArea);
}

void BoxDrawLineRect(POINT corner, WORD w, WORD h, int nOrient, BOXDRAWAREA* pArea)
{
    const LONG l = Floor(corner.x, g_boxDraw.ux);
    const LONG t = Floor(corner.y, g_boxDraw.uy);
    const LONG r = FarEdge(l, w);
    const LONG b = FarEdge(t, h);
    CGIBASE* pGi = BoxDrawDevice();
    if (pGi == nullptr)
        return;
    if (pArea != nullptr && pArea->bSkew != 0)
        BoxDrawSkewedArea(POINT{l, t}, POINT{r, b}, kShapeLine, pArea);
    else if (g_boxDraw.fBandFill)
        BoxBandRect(pGi, POINT{l, t}, POINT{r, b});
    else
        (void)pGi->LineRect(l, t, r, b, nOrient);
}

void BoxDrawSkewedArea(POINT tl, POINT br, UINT uFlags, const BOXDRAWAREA* pArea)
{
    CGIBASE* pGi = BoxDrawDevice();
    if (pGi == nullptr)
        return;
    POINT pts[4] = {{tl.x, tl.y}, {br.x, tl.y}, {br.x, br.y}, {tl.x, br.y}};
    const BYTE f = pArea->bSkew;
    const double k = pArea->dSkewSlope;
    if ((f & kBdaSkewRows) != 0) {
        const double x0 = pArea->wSkewBase;
        for (POINT& pt : pts) {
            const double off = (f & kBdaSkewReverse) != 0 ? k * (pt.x - x0) : k * (x0 - pt.x);
            pt.y += SHORT(off);
        }
    } else if (k != 0) {
        const double y0 = pArea->wSkewBase;
        const SHORT g = SHORT((y0 - tl.y) / k);
        const SHORT h = SHORT((y0 - br.y) / k);
        const bool fLeftUp = (f & kBdaSkewLeftUpright) != 0, fRightUp = (f & kBdaSkewRightUpright) != 0;
        const bool fOnLeft = (f & kBdaSkewOnLeft) != 0, fOnRight = (f & kBdaSkewOnRight) != 0;
        const bool fMoves = (!fLeftUp && !fRightUp) || (fRightUp && !fOnRight) || (fLeftUp && !fOnLeft);
        if (fMoves) {
            // A piece along an upright edge stays straight, a piece along the moving edge moves
            // whole, and the fill moves only its moving edge.
            const bool fAll = (!fLeftUp && !fRightUp) || (fLeftUp && fOnRight) || (fRightUp && fOnLeft);
            const bool fRight = fAll || !fRightUp;
            const bool fLeft = fAll || !fLeftUp;
            if (fLeft) {
                pts[0].x += g;
                pts[3].x += h;
            }
            if (fRight) {
                pts[1].x += g;
                pts[2].x += h;
            }
        }
    }
    (void)pGi->PenSetSize(kGiSlotShapeOutline, 1, 1);
    // Each pair of points as corners, through the device grid.
    BoxRectToDevice(&pts[0], &pts[1]);
    BoxRectToDevice(&pts[2], &pts[3]);
    (void)pGi->Polyline(uFlags | kGiShapeClosed, pts, 4);
}

void BoxDrawZigzag(CGIBASE* pGi, POINT tl, POINT br, WORD wStep, UINT uDirection, BYTE bKind)
{
    const bool fVertical = uDirection == kZzLeft || uDirection == kZzRight;
    const LONG lStart = fVertical ? tl.y : tl.x;
    const WORD e = WORD((fVertical ? br.y : br.x) - lStart);
    // The two long edges the points alternate between, starting on the named edge.
    LONG aEdge[2];
    if (fVertical) {
        aEdge[0] = uDirection == kZzLeft ? tl.x : br.x;
        aEdge[1] = uDirection == kZzLeft ? br.x : tl.x;
    } else {
        aEdge[0] = uDirection == kZzTop ? tl.y : br.y;
        aEdge[1] = uDirection == kZzTop ? br.y : tl.y;
    }
    if ((bKind & kZzReverse) != 0)
        std::swap(aEdge[0], aEdge[1]);
    const auto point = [&](LONG along, int side) {
        return fVertical ? POINT{aEdge[side], along} : POINT{along, aEdge[side]};
    };
    const bool fDouble = (bKind & kZzDouble) == kZzDouble;
    WORD s = wStep == 0 ? 1 : wStep;
    WORD n = WORD(e / s);
    WORD m = WORD(e % s);
    // An odd count loses one segment to the remainder, so the zigzag ends on the edge it began.
    if ((n & 1) != 0) {
        --n;
        m = WORD(m + s);
    }
    if (n == 0) {
        // No whole pair of segments: the one diagonal of the last step.
        const LONG lEnd = lStart + e;
        POINT line[2] = {point(lStart, 0), point(lEnd, 1)};
        (void)pGi->Polyline(kGiShapeOutline, line, 2);
        if (fDouble) {
            POINT other[2] = {point(lStart, 1), point(lEnd, 0)};
            (void)pGi->Polyline(kGiShapeOutline, other, 2);
        }
        return;
    }
    if (n < m) {
        s = WORD(s + m / n);
        m = WORD(m % n);
    }
    // The first (n - m) div 2 segments have the step; later ones one unit more while remainder
    // units are left.
    const WORD wPlain = WORD((n - m) / 2);
    std::vector<POINT> batch, other;
    LONG along = lStart;
    int side = 0;
    batch.push_back(point(along, side));
    other.push_back(point(along, 1 - side));
    WORD left = m;
    for (WORD i = 0; i < n; ++i) {
        LONG len = s;
        if (i >= wPlain && left > 0) {
            ++len;
            --left;
        }
        along += len;
        side = 1 - side;
        batch.push_back(point(along, side));
        other.push_back(point(along, 1 - side));
        if (batch.size() == kZigzagBatch + 1 || i + 1 == n) {
            (void)pGi->Polyline(kGiShapeOutline, batch.data(), int(batch.size()));
            if (fDouble)
                (void)pGi->Polyline(kGiShapeOutline, other.data(), int(other.size()));
            // The next batch starts where this one ended.
            batch.erase(batch.begin(), batch.end() - 1);
            other.erase(other.begin(), other.end() - 1);
        }
    }
}

void BoxBandFill(CGIBASE* pGi, UINT uFlags, POINT a, POINT b)
{
    LONG l = std::min(a.x, b.x), r = std::max(a.x, b.x);
    LONG t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
    if ((uFlags & kGiShapeOutline) != 0) {
        WORD cx = 1, cy = 1;
        (void)pGi->PenQuerySize(kGiSlotShapeOutline, &cx, &cy);
        const LONG p = cx;
        PrnQueueRectangle(l, t, r - l + 1, p, 0);
        PrnQueueRectangle(l, btm - p + 1, r - l + 1, p, 0);
        PrnQueueRectangle(l, t, p, btm - t + 1, 0);
        PrnQueueRectangle(r - p + 1, t, p, btm - t + 1, 0);
        l += p;
        t += p;
        r -= p;
        btm -= p;
    }
    if ((uFlags & kGiShapeFill) != 0 && r >= l && btm >= t)
        PrnQueueRectangle(l, t, r - l + 1, btm - t + 1, 1);
}

void BoxBandRect(CGIBASE* /*pGi*/, POINT a, POINT b)
{
    const LONG l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    PrnQueueRectangle(l, t, std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1, 0);
}

bool BoxSimplePath(const BOXDRAWAREA& area)
{
    if (area.pFill != nullptr && (area.bFillKind != kBdaFillPattern || (area.pFill->wIndexOrSteps & 0xFF) != 0))
        return false;
    for (UINT i = 0; i < 5; ++i) {
        const LINESTYLEREC* p = area.apSides[i];
        if (p == nullptr || std::find(area.apSides, area.apSides + i, p) != area.apSides + i)
            continue;
        for (const LINESEGMENT& s : p->segments)
            if ((s.bFlags & kLineSegUserDashes) != 0 || s.bPatternCount != 0 || s.bPattern != 0)
                return false;
    }
    return true;
}
