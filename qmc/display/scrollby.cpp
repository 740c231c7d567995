// scrollby.cpp: scrolling a view within its document, and a rectangle into view.
#include "display/scrollby.h"

#include "display/viewcaret.h"
#include "display/viewops.h"
#include "display/viewstate.h"

#include <algorithm>

namespace {

// The step from lPos by lStep, kept within 0 .. (lDoc - lWindow).
LONG EngClampStep(LONG lPos, LONG lStep, LONG lDoc, LONG lWindow)
{
    const LONG lMax = std::max(LONG{0}, lDoc - lWindow);
    const LONG lNew = std::clamp(lPos + lStep, LONG{0}, std::max(lMax, lPos));
    return lNew - lPos;
}

}  // namespace

void EngScrollClamp(const VIEWSTATE& view, LONG* pdx, LONG* pdy)
{
    *pdx = EngClampStep(view.lLeftPos, *pdx, view.lDocWidth, view.lVisibleWidth);
    *pdy = EngClampStep(view.lTopPos, *pdy, view.lDocHeight, view.lVisibleHeight);
}

BOOL EngScrollViewBy(VIEWSTATE* pView, LONG dx, LONG dy)
{
    if (pView == nullptr || pView->ops == nullptr)
        return FALSE;
    EngScrollClamp(*pView, &dx, &dy);
    if (dx == 0 && dy == 0)
        return FALSE;
    pView->ops->ScrollView(pView, dx, dy);
    return TRUE;
}

void VwScrollDelta(const VIEWSTATE& view, LONG x, LONG y, LONG cx, LONG cy, int nMode, LONG* pdx, LONG* pdy)
{
    const LONG x0 = view.lLeftPos;
    const LONG y0 = view.lTopPos;
    const LONG w = view.lVisibleWidth;
    const LONG h = view.lVisibleHeight;
    if (nMode == kVwScrollAuto) {
        // A rectangle above the view that the view cannot hold is centred, so that as much of
        // it as fits shows; one reaching below the view goes to the bottom; one above, to the
        // top; one inside stays.
        if (y < y0 && cy > h)
            nMode = kVwScrollCentre;
        else if (y0 + h < y + cy)
            nMode = kVwScrollBottom;
        else if (y < y0)
            nMode = kVwScrollTop;
        else
            nMode = -1;
    }
    LONG dy = 0;
    switch (nMode) {
    case kVwScrollTop: dy = y - y0; break;
    case kVwScrollBottom: dy = y + cy - h - y0; break;
    case kVwScrollCentre: dy = y + cy / 2 - h / 2 - y0; break;
    default: break;
    }
    LONG dx = 0;
    if (x0 + w < x + cx)
        dx = x + cx - w - x0;
    else if (x < x0)
        dx = x - x0;
    if (dy < 0 && -dy > y0)
        dy = -y0;
    *pdx = dx;
    *pdy = dy;
}

void VwScrollRectIntoView(VIEWSTATE* pView, LONG x, LONG y, LONG cx, LONG cy, int nMode)
{
    if (pView == nullptr)
        return;
    LONG dx = 0;
    LONG dy = 0;
    VwScrollDelta(*pView, x, y, cx, cy, nMode, &dx, &dy);
    if (dx != 0 || dy != 0)
        VwSmoothScroll(pView, dx, dy);
}
