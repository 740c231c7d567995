// styleicon.cpp: the style marker in the margin of a line.
#include "engine/styleicon.h"

#include "core/settingreaders.h"
#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/dspline.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"

namespace {
// Draws a square icon beside a display line whose record carries the style marker bit, by way of
// the current view's operation table.
constexpr WORD kStyleIconPrinting = 6;   // the view mode of printing
}

void EngDrawStyleIcon(DRAWCTX* pCtx)
{
    const DRAWCTX& c = *pCtx;
    if (c.lineRec == nullptr || (c.lineRec->markerState & kDmStyleMarker) == 0)
        return;
    if (g_appDisplaySettings.fShowMarginIcons == 0 || DspCurrentViewMode() == kStyleIconPrinting)
        return;
    if (g_eng.pView == nullptr || g_eng.pView->ops == nullptr)
        return;
    // The box height serves for both extents, so the icon's area stays square however wide the box
    // is.
    g_eng.pView->ops->DrawCodeIcon(c.boxLeft, c.boxTop, c.boxHeight, c.boxHeight, kEngStyleIconCode);
}
