// drawseams.cpp: stand-ins of display routines the page drawer calls.
#include "display/drawseams.h"

#include "display/driver/drawctx.h"
#include "engine/seamlog.h"

// SEAM: see drawseams.h.
void DspToggleCaret()
{
    EngSeamRecord("DspToggleCaret");
}

DWORD g_dspLastRunLast = 0;

// SEAM: see drawseams.h.
void DspDrawLineRun(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawLineRun", LONG(pCtx->runFirst));
    g_dspLastRunLast = pCtx->runLast;
}

// SEAM: see drawseams.h.
void DspDrawOutlineMarker(DRAWCTX* /*pCtx*/, DWORD /*iLine*/, BYTE /*bLevel*/, BYTE bState)
{
    EngSeamRecord("DspDrawOutlineMarker", bState);
}
