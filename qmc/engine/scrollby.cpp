// scrollby.cpp: scrolling a view within its document.
#include "engine/scrollby.h"

#include "docwnd/viewops.h"
#include "docwnd/viewstate.h"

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

BOOL EngScrollViewBy(VIEWSTATE* pView, LONG dx, LONG dy)
{
    if (pView == nullptr || pView->ops == nullptr)
        return FALSE;
    const LONG lDx = EngClampStep(pView->lLeftPos, dx, pView->lDocWidth, pView->lVisibleWidth);
    const LONG lDy = EngClampStep(pView->lTopPos, dy, pView->lDocHeight, pView->lVisibleHeight);
    if (lDx == 0 && lDy == 0)
        return FALSE;
    pView->ops->ScrollView(pView, lDx, lDy);
    return TRUE;
}
