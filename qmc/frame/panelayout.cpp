// panelayout.cpp: the active pane's origin and the signed pixel conversion.
#include "frame/panelayout.h"

#include "display/viewstate.h"
#include "engine/enghooks.h"

namespace {

// The view kind whose origin is always its own.
constexpr WORD kFrmViewKindOwnOrigin = 20;

// sign(a) x m x ((|a| + d / 2) / d): the rounding is done on the magnitude, before the
// multiplier, so a distance and its negative give pixels of one size. A zero divisor or
// multiplier counts as 1.
LONG FrmScaleSigned(LONG lUnits, const VWSCALE& scale)
{
    const LONG lDen = scale.wDen != 0 ? scale.wDen : 1;
    const LONG lMul = scale.nFactor != 0 ? scale.nFactor : 1;
    const LONG lMagnitude = lUnits < 0 ? -lUnits : lUnits;
    const LONG lPixels = lMul * ((lMagnitude + lDen / 2) / lDen);
    return lUnits < 0 ? -lPixels : lPixels;
}

}  // namespace

LONG FrmGetPaneLayout(const VIEWSTATE* pView)
{
    if (pView == nullptr)
        return 0;
    // The two-page view's panes keep their own tops; the active one is where the view stands.
    // A view of kind 20 is never shown in those panes. The current window's panes are the
    // frame's, read through the hooks record.
    LONG lPaneTop = 0;
    if (pView->wKind != kFrmViewKindOwnOrigin && EngCallHook(g_engHooks.pfnFrmActiveFacingTop, FALSE, &lPaneTop))
        return lPaneTop;
    return pView->lTopPos;
}

LONG FrmScaleX(const VIEWSTATE* pView, LONG lUnits)
{
    return pView != nullptr ? FrmScaleSigned(lUnits, pView->scaleH) : lUnits;
}

LONG FrmScaleY(const VIEWSTATE* pView, LONG lUnits)
{
    return pView != nullptr ? FrmScaleSigned(lUnits, pView->scaleV) : lUnits;
}
