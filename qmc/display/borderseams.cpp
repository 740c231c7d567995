// borderseams.cpp: the stand-in of a one-line text item.
#include "display/borderseams.h"

#include "display/driver/areas.h"
#include "display/driver/drawctx.h"
#include "engine/seamlog.h"

// SEAM: see borderseams.h.
void DspDrawTextItem(DRAWCTX* pCtx, const void* pRecord, DSPPAGE* /*pPage*/, LONG x, LONG y, LONG width, LONG height)
{
    EngSeamRecord("DspDrawTextItem", y);
    // The note separator has no record of its own: its line is drawn for real.
    if (pRecord == nullptr)
        DspDrawNoteSeparator(pCtx, x, y, width, height);
}
