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

// SEAM: see drawseams.h.
void DspDrawColumnDecor(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawColumnDecor", LONG(pCtx->lineIndex));
}

int g_dspSubDocAreaAnswer = 1;
DSPPICTURES g_dspPictures{};

std::vector<DRAWREQ>& DspSubDocAreaCalls()
{
    static std::vector<DRAWREQ> s_calls;
    return s_calls;
}

// SEAM: see drawseams.h.
int DspDrawSubDocArea(DRAWREQ* pReq)
{
    DspSubDocAreaCalls().push_back(*pReq);
    return g_dspSubDocAreaAnswer;
}
