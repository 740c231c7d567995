// drawseams.cpp: stand-ins of the box engine for the page display's line drawer.
#include "boxes/drawseams.h"

#include "display/driver/drawctx.h"
#include "engine/linestyles.h"
#include "engine/seamlog.h"

#include <algorithm>

// SEAM: see drawseams.h.
int BoxDrawBehindArea(DRAWCTX* pCtx, DOCSTATE* /*pDoc*/, int /*nFlags*/)
{
    EngSeamRecord("BoxDrawBehindArea", pCtx->areaKind);
    return 0;
}
