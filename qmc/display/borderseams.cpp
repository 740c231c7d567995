// borderseams.cpp: stand-ins of a cell frame's sides and a one-line text item.
#include "display/borderseams.h"

#include "display/driver/drawctx.h"
#include "engine/seamlog.h"

// SEAM: see borderseams.h.
void DspDrawFrameSides(DRAWCTX* /*pCtx*/, BYTE bKind, const RECT& /*rc*/, UINT uSides)
{
    EngSeamRecord("DspDrawFrameSides", LONG((UINT(bKind) << 8) | uSides));
}

// SEAM: see borderseams.h.
void DspDrawTextItem(DRAWCTX* /*pCtx*/, const void* /*pRecord*/, DSPPAGE* /*pPage*/, LONG /*x*/, LONG y,
                     LONG /*width*/, LONG /*height*/)
{
    EngSeamRecord("DspDrawTextItem", y);
}
