// drawseams.cpp: stand-ins of display routines the page drawer calls.
#include "display/drawseams.h"

#include "display/driver/drawctx.h"
#include "display/lines/dspline.h"
#include "docwnd/linestate.h"
#include "engine/seamlog.h"

// SEAM: see drawseams.h.
void DspApplyColumnShift(DRAWCTX* pCtx, DSPLINE* /*pLine*/)
{
    EngSeamRecord("DspApplyColumnShift", LONG(pCtx->lineIndex));
}

DSPPICTURES g_dspPictures{};
