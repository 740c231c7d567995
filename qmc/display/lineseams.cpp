// lineseams.cpp: stand-ins of the page areas and margin decorations the line drawer calls.
#include "display/lineseams.h"

#include "display/driver/drawctx.h"
#include "display/lines/dspbox.h"
#include "engine/seamlog.h"

// SEAM: see lineseams.h.
void DspEraseLineArea(DRAWCTX* pCtx)
{
    EngSeamRecord("DspEraseLineArea", LONG(pCtx->runFirst));
}

// SEAM: see lineseams.h.
int DspRepaintLineDecor(DRAWCTX* pCtx)
{
    EngSeamRecord("DspRepaintLineDecor", pCtx->boxTop);
    return 0;
}

// SEAM: see lineseams.h.
void DspDrawGuidelines(DRAWCTX* /*pCtx*/, WORD wExtraFlags)
{
    EngSeamRecord("DspDrawGuidelines", wExtraFlags);
}

// SEAM: see lineseams.h.
void DspBoxDrawCached(DRAWCTX* /*pCtx*/, DSPBOX* pBox, LONG* plLeft, LONG* plRight)
{
    EngSeamRecord("DspBoxDrawCached", pBox->x);
    *plLeft = pBox->x;
    *plRight = LONG(pBox->x) + pBox->width;
}
