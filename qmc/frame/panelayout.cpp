// panelayout.cpp: the active pane's origin and the signed pixel conversion.
#include "frame/panelayout.h"

#include "display/viewstate.h"

namespace {

// Rounded half up for either sign: the floor of (units + scale / 2) / scale.
LONG FrmScaleSigned(LONG lUnits, WORD wDen)
{
    const LONG lScale = wDen != 0 ? wDen : 1;
    const LONG l = lUnits + lScale / 2;
    return l >= 0 ? l / lScale : -((-l + lScale - 1) / lScale);
}

}  // namespace

LONG FrmGetPaneLayout(const VIEWSTATE* pView)
{
    return pView != nullptr ? pView->lTopPos : 0;
}

LONG FrmScaleX(const VIEWSTATE* pView, LONG lUnits)
{
    return pView != nullptr ? FrmScaleSigned(lUnits, pView->scaleH.wDen) : lUnits;
}

LONG FrmScaleY(const VIEWSTATE* pView, LONG lUnits)
{
    return pView != nullptr ? FrmScaleSigned(lUnits, pView->scaleV.wDen) : lUnits;
}
