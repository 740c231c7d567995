// drawseams.cpp: stand-ins of display routines the page drawer calls.
#include "display/drawseams.h"

#include "display/driver/drawctx.h"
#include "display/lines/dspline.h"
#include "docwnd/linestate.h"
#include "engine/seamlog.h"

DWORD g_dspLastRunLast = 0;

// SEAM: see drawseams.h.
void DspDrawLineRun(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawLineRun", LONG(pCtx->runFirst));
    g_dspLastRunLast = pCtx->runLast;
    // The line drawer moves the running state over the lines it draws.
    if (pCtx->lists == nullptr)
        return;
    for (DWORD i = pCtx->runFirst; i <= pCtx->runLast; ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(&pCtx->lists->list[kDspListLines], i));
        if (pLine == nullptr)
            break;
        VwLineStateAdvance(&pCtx->state, pLine, pLine->page);
    }
}

// SEAM: see drawseams.h.
void DspDrawOutlineMarker(DRAWCTX* /*pCtx*/, DWORD /*iLine*/, BYTE /*bLevel*/, BYTE bState)
{
    EngSeamRecord("DspDrawOutlineMarker", bState);
}

// SEAM: see drawseams.h.
void DspSetupCellLine(DRAWCTX* pCtx, DSPLINE* /*pLine*/)
{
    EngSeamRecord("DspSetupCellLine", LONG(pCtx->lineIndex));
}

// SEAM: see drawseams.h.
void DspApplyColumnShift(DRAWCTX* pCtx, DSPLINE* /*pLine*/)
{
    EngSeamRecord("DspApplyColumnShift", LONG(pCtx->lineIndex));
}

// SEAM: see drawseams.h.
void DspRedrawBesideAnchor(DRAWCTX* pCtx)
{
    EngSeamRecord("DspRedrawBesideAnchor", LONG(pCtx->lineIndex));
}

int g_dspTableRowAnswer = 0;

// SEAM: see drawseams.h.
int DspDrawTableRow(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawTableRow", LONG(pCtx->lineIndex));
    return g_dspTableRowAnswer;
}

// SEAM: see drawseams.h.
void DspDrawColumnDecor(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawColumnDecor", LONG(pCtx->lineIndex));
}

// SEAM: see drawseams.h.
void DspDrawTopAreas(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspDrawTopAreas");
}

// SEAM: see drawseams.h.
void DspDrawNoteAreas(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspDrawNoteAreas");
}

// SEAM: see drawseams.h.
void DspDrawBottomAreas(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspDrawBottomAreas");
}

// SEAM: see drawseams.h.
void DspDrawPageSurround(DRAWCTX* /*pCtx*/, WORD wShadow)
{
    EngSeamRecord("DspDrawPageSurround", wShadow);
}

// SEAM: see drawseams.h.
void DspPreparePageBoxes(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspPreparePageBoxes");
}

int g_dspPageBoxesAnswer = 0;

// SEAM: see drawseams.h.
int DspDrawPageBoxes(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawPageBoxes", pCtx->flags);
    return g_dspPageBoxesAnswer;
}

// SEAM: see drawseams.h.
void DspHighlightSelection(DRAWCTX* /*pCtx*/, DRAWREQ* /*pReq*/)
{
    EngSeamRecord("DspHighlightSelection");
}
