// drawseams.cpp: stand-ins of display routines the page drawer calls.
#include "display/drawseams.h"

#include "display/driver/drawctx.h"
#include "display/lines/dspline.h"
#include "docwnd/linestate.h"
#include "engine/seamlog.h"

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
void DspHighlightSelection(DRAWCTX* /*pCtx*/, DRAWREQ* /*pReq*/)
{
    EngSeamRecord("DspHighlightSelection");
}
