// seams_d58.cpp: stand-ins of the page erase and the sub-document area drawer.
#include "display/driver/seams_d58.h"

#include "display/driver/drawctx.h"
#include "display/lines/textrun.h"
#include "docwnd/viewops.h"
#include "engine/seamlog.h"

int g_dspSubDocAreaAnswer = 0;

// SEAM: see seams_d58.h.
int DspEraseRect(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height)
{
    EngSeamRecord("DspEraseRect", y);
    if (const VIEWOPS* ops = DspDrawOps())
        ops->FillBackground(pCtx, x, y, width, height);
    return 0;
}

// SEAM: see seams_d58.h.
std::vector<DRAWREQ>& DspSubDocAreaCalls()
{
    static std::vector<DRAWREQ> s_calls;
    return s_calls;
}

// SEAM: see seams_d58.h.
int DspDrawSubDocArea(DRAWREQ* pReq)
{
    EngSeamRecord("DspDrawSubDocArea", pReq->areaKind);
    DspSubDocAreaCalls().push_back(*pReq);
    return g_dspSubDocAreaAnswer;
}
