// styleicon.cpp: the style marker in the margin of a line.
#include "display/lines/styleicon.h"

#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/dspline.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

namespace {
constexpr WORD kStyleIconPrinting = 6;   // the view mode of printing
}

void EngDrawStyleIcon(DRAWCTX* pCtx)
{
    const DRAWCTX& c = *pCtx;
    // The null test comes first because markerState is read through lineRec.
    if (c.lineRec == nullptr || (c.lineRec->markerState & kDmStyleMarker) == 0)
        return;
    if (EngCallHook(g_engHooks.pfnMarginIconsShown, FALSE) == FALSE || DspCurrentViewMode() == kStyleIconPrinting)
        return;
    if (g_dsp.pView == nullptr || g_dsp.pView->ops == nullptr)
        return;
    // boxHeight is passed twice, so the icon's box is as wide as the line is high and its size
    // follows the line: a height of 240 gives 240 by 240.
    g_dsp.pView->ops->DrawCodeIcon(c.boxLeft, c.boxTop, c.boxHeight, c.boxHeight, kEngStyleIconCode);
}
