// viewpos.cpp: pixels and document units, the left and device origins, and window points as
// position cells.
#include "display/viewpos.h"

#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "display/vwmodule.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "frame/panelayout.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// A zero wDen counts as 1, so callers can divide by the result without testing it.
LONG VwScaleOf(const VWSCALE& s)
{
    return s.wDen != 0 ? s.wDen : 1;
}

// The pane's vertical position in the document.
LONG VwPaneOrigin(const VIEWSTATE* pView)
{
    return FrmGetPaneLayout(pView);
}

// Signed document units in pixels, to the nearest pixel (halves away from 0).
LONG VwUnitsToPixels(LONG l, LONG lScale)
{
    // The size is rounded first and the sign put back, because integer division truncates toward
    // zero: at scale 15, 8 gives (8 + 7) / 15 = 1 and -8 gives -1, while 7 and -7 both give 0.
    return l >= 0 ? (l + lScale / 2) / lScale : -((-l + lScale / 2) / lScale);
}

// A window point (signed 16-bit pixels) of the view in document units.
POINT VwWindowPointToDoc(const VIEWSTATE* pView, SHORT nX, SHORT nY)
{
    // The left origin is minus the scroll position or a positive centring margin, so subtracting
    // it adds the scroll or takes the margin off.
    const LONG x = VwPixelsToDocXFull(pView, nX) - VwGetLeftOrigin(pView);
    const LONG lPane = VwPaneOrigin(pView);
    const LONG lUnit = VwScaleOf(pView->scaleV);
    const LONG y = nY >= 0 ? lPane + nY * lUnit : std::max<LONG>(0, lPane - (-nY) * lUnit);
    return POINT{x, y};
}

}  // namespace

LONG VwMulViewUnit(const VIEWSTATE* pView, LONG n)
{
    return pView != nullptr ? VwPixelsToDocX(pView, n) : n;
}

LONG VwMulViewUnit(LONG n)
{
    // A null current view is passed on as it is; the two-argument form tests for it.
    return VwMulViewUnit(g_dsp.pView, n);
}

LONG VwPixelsToDocX(const VIEWSTATE* pView, LONG lPixels)
{
    // Only wDen counts here; VwPixelsToDocXFull also applies wNum and nFactor.
    return lPixels * VwScaleOf(pView->scaleH);
}

LONG VwPixelsToDocY(const VIEWSTATE* pView, LONG lPixels)
{
    return lPixels * VwScaleOf(pView->scaleV);
}

LONG VwRoundToPixels(LONG lDoc)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return lDoc;
    // VwDocToPixelsY takes an unsigned measure, so the size goes in and the sign is restored
    // below. At scale 15, -22 becomes 1 pixel and returns -15, while -23 becomes 2 and returns
    // -30. Negating as DWORD also keeps the lowest LONG from overflowing.
    const DWORD dwSize = lDoc >= 0 ? DWORD(lDoc) : DWORD(0) - DWORD(lDoc);
    const LONG lRounded = VwPixelsToDocY(pView, LONG(VwDocToPixelsY(pView, dwSize)));
    return lDoc >= 0 ? lRounded : -lRounded;
}

LONG VwPixelsToDocXSigned(const VIEWSTATE* pView, LONG lPixels)
{
    const LONG lFactor = pView->scaleH.nFactor != 0 ? pView->scaleH.nFactor : 1;
    return lPixels * VwScaleOf(pView->scaleH) * lFactor;
}

DWORD VwDocToPixelsX(const VIEWSTATE* pView, DWORD dwUnits)
{
    const DWORD s = static_cast<DWORD>(VwScaleOf(pView->scaleH));
    return (dwUnits + s / 2) / s;
}

DWORD VwDocToPixelsY(const VIEWSTATE* pView, DWORD dwUnits)
{
    const DWORD s = static_cast<DWORD>(VwScaleOf(pView->scaleV));
    return (dwUnits + s / 2) / s;
}

LONG VwPixelsToDocXFull(const VIEWSTATE* pView, SHORT nPixels)
{
    const LONG num = pView->scaleH.wNum != 0 ? pView->scaleH.wNum : 1;
    const LONG mul = pView->scaleH.nFactor != 0 ? pView->scaleH.nFactor : 1;
    // The division comes before the multiplier, so its remainder is lost first: 5 pixels at wDen
    // 15, wNum 2, factor 3 give 75 / 2 = 37, then 111.
    return (static_cast<LONG>(nPixels) * VwScaleOf(pView->scaleH) / num) * mul;
}

LONG VwGetLeftOrigin(const VIEWSTATE* pView)
{
    // The scroll position plays no part in this case: a 600-unit document in a 1000-unit window
    // gets a margin of 200.
    if (pView->wViewMode == kVwViewPage && pView->lDocWidth < pView->lVisibleWidth)
        return (pView->lVisibleWidth - pView->lDocWidth) / 2;
    return -pView->lLeftPos;
}

void VwComputeDeviceOrigin(const VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    const LONG x = pView->draw.pageX + pView->draw.pageLeft - pView->lLeftPos;
    const LONG y = pView->draw.pageY + pView->draw.pageTop - VwPaneOrigin(pView);
    g_vw.ptDevOrigin = POINT{x, y};
    g_vw.ptDevOriginPx = POINT{x / VwScaleOf(pView->scaleH), y / VwScaleOf(pView->scaleV)};
    POINT pt = g_vw.ptDevOriginPx;
    // kVwReducedWindow is a marker value and no real window handle, so it must not reach
    // ClientToScreen; such a view keeps its client pixels as the screen origin.
    if (pView->hWnd != nullptr && pView->hWnd != kVwReducedWindow)
        ClientToScreen(pView->hWnd, &pt);
    g_vw.ptDevOriginScreen = pt;
}

BOOL VwPositionToParams(TOKENPARAM* pCells, DWORD dwPacked)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pCells == nullptr)
        return FALSE;
    // The casts to SHORT carry the sign: a high word of 0xFFFF is y = -1, a point above the
    // window.
    const POINT pt = VwWindowPointToDoc(pView, static_cast<SHORT>(LOWORD(dwPacked)), static_cast<SHORT>(HIWORD(dwPacked)));
    pCells[0].SetInteger(pt.x, 0);
    pCells[1].SetInteger(pt.y, 0);
    return TRUE;
}

POINT VwViewToDoc(POINT pt)
{
    if (g_dsp.pView == nullptr)
        return pt;
    return VwWindowPointToDoc(g_dsp.pView, static_cast<SHORT>(pt.x), static_cast<SHORT>(pt.y));
}

RECT VwRotateRect(LONG x, LONG y, LONG cx, LONG cy)
{
    const VIEWSTATE* v = g_vw.pDrawView;
    if (v == nullptr)
        return RECT{};
    LONG ax = 0;
    LONG ay = 0;
    LONG bx = 0;
    LONG by = 0;
    // Two opposite corners are enough for quarter turns. A turn can swap which corner is left or
    // top, so min and max put the edges back in order.
    VwTurnOffset(v->draw.pageAngle, x, y, &ax, &ay);
    VwTurnOffset(v->draw.pageAngle, x + cx, y + cy, &bx, &by);
    // These offsets match ptDevOrigin in VwComputeDeviceOrigin and have to stay in step with it.
    const LONG lLeft = std::min(ax, bx) + v->draw.pageX + v->draw.pageLeft - v->lLeftPos;
    const LONG lRight = std::max(ax, bx) + v->draw.pageX + v->draw.pageLeft - v->lLeftPos;
    const LONG lTop = std::min(ay, by) + v->draw.pageY + v->draw.pageTop - VwPaneOrigin(v);
    const LONG lBottom = std::max(ay, by) + v->draw.pageY + v->draw.pageTop - VwPaneOrigin(v);
    const LONG sx = VwScaleOf(v->scaleH);
    const LONG sy = VwScaleOf(v->scaleV);
    return RECT{VwUnitsToPixels(lLeft, sx), VwUnitsToPixels(lTop, sy), VwUnitsToPixels(lRight, sx),
                VwUnitsToPixels(lBottom, sy)};
}

void VwScrollIntoView(VIEWSTATE* pView, LONG /*left*/, LONG top, LONG /*width*/, LONG height, UINT uPlacement)
{
    if (pView == nullptr || pView->ops == nullptr)
        return;
    const LONG lTop = pView->lTopPos;
    const LONG lWindow = pView->lVisibleHeight;
    if (uPlacement == 0) {
        // The top is tested first, so a rectangle that overruns the window at both ends is aligned
        // by its top.
        if (top < lTop)
            uPlacement = 1;
        else if (top + height > lTop + lWindow)
            uPlacement = 2;
        else
            return;
    }
    LONG lTarget = lTop;
    switch (uPlacement) {
    case 1: lTarget = top; break;
    case 2: lTarget = top + height - lWindow; break;
    // Any other placement centres: top 1000, height 200 and window 600 give 1100 - 300 = 800.
    default: lTarget = top + height / 2 - lWindow / 2; break;
    }
    lTarget = std::max<LONG>(0, lTarget);
    LONG dy = lTarget - lTop;
    // The window moves by whole pixels: the step is rounded away from zero to them, so that the
    // rectangle's far edge comes inside the window, not a part of a pixel short of it.
    const LONG s = VwScaleOf(pView->scaleV);
    // With s = 15, a step of 20 becomes 30 and -20 becomes -30. Centring keeps its exact step, as
    // it has no edge to bring inside.
    if (s > 1 && uPlacement != 3)
        dy = dy > 0 ? (dy + s - 1) / s * s : -((-dy + s - 1) / s * s);
    if (dy != 0)
        (void)pView->ops->ScrollView(pView, 0, dy);
}
