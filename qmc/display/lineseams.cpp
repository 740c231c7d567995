// lineseams.cpp: stand-ins of the later display work the line drawer calls.
#include "display/lineseams.h"

#include "display/driver/drawctx.h"
#include "display/lines/dspbox.h"
#include "engine/seamlog.h"

// SEAM: see lineseams.h.
void DspBoxDrawCached(DRAWCTX* /*pCtx*/, DSPBOX* pBox, LONG* plLeft, LONG* plRight)
{
    EngSeamRecord("DspBoxDrawCached", pBox->x);
    *plLeft = pBox->x;
    *plRight = LONG(pBox->x) + pBox->width;
}
