// seams_d56.cpp: stand-in of the page-number text for the page areas.
#include "display/lines/seams_d56.h"

#include "engine/seamlog.h"

// SEAM: see seams_d56.h.
void DspDrawPageNumberText(DRAWCTX* /*pCtx*/, DSPPAGE* /*pPage*/, BOOL fErase)
{
    EngSeamRecord("DspDrawPageNumberText", fErase);
}

// SEAM: see seams_d56.h.
void DspDrawTextItem(DRAWCTX* /*pCtx*/, const void* /*pRecord*/, DSPPAGE* /*pPage*/, LONG /*x*/, LONG y,
                     LONG /*width*/, LONG /*height*/)
{
    EngSeamRecord("DspDrawTextItem", y);
}
