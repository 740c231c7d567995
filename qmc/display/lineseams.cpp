// lineseams.cpp: stand-ins of the page areas and margin decorations the line drawer calls.
#include "display/lineseams.h"

#include "display/driver/drawctx.h"
#include "display/lines/dspbox.h"
#include "engine/seamlog.h"

// SEAM: see lineseams.h.
void DspDrawMarginDecor(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawMarginDecor", pCtx->boxTop);
}

// SEAM: see lineseams.h.
void DspDrawRegionMarks(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawRegionMarks", pCtx->boxTop);
}

// SEAM: see lineseams.h.
void DspDrawCodePlaceholder(DRAWCTX* pCtx, UINT /*uCaption*/, WORD wCodeWord)
{
    EngSeamRecord("DspDrawCodePlaceholder", wCodeWord);
    DRAWCTX& c = *pCtx;
    if (c.iconCode == 0) {
        c.iconCode = wCodeWord;
        c.iconParam = 0;
        return;
    }
    c.iconParam = c.iconCode == 0xFFFF ? c.iconParam + 1 : 2;
    c.iconCode = 0xFFFF;
}

// SEAM: see lineseams.h.
void DspSendPrinterCommand(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspSendPrinterCommand", 0x15);
}

// SEAM: see lineseams.h.
void DspEmitBookmark(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspEmitBookmark", 0x25);
}

// SEAM: see lineseams.h.
void DspDrawPostnet(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspDrawPostnet", 0x30);
}

// SEAM: see lineseams.h.
void DspEmitHyperlink(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspEmitHyperlink", 0x34);
}
