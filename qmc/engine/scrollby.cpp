// scrollby.cpp: scrolling a view within its document.
#include "engine/scrollby.h"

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
