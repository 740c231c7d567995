// pagedraw.cpp: the page's watermark areas and placed controls, drawn for the page drawer.
#include "display/driver/pagedraw.h"

#include "display/driver/areas.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/drawsetup.h"
#include "display/lines/dspareas.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "format/fonts/fmtservices.h"
#include "display/dspstate.h"

// Builds a fresh request for every watermark area found, so nothing set for one carries into the
// next, and hands it to the sub-document drawer, whose answer is dropped.
void VwDrawWatermarks(DRAWCTX* pCtx)
{
    const DRAWCTX& c = *pCtx;
    if (c.pageRec == nullptr || c.lists == nullptr || g_dsp.pView == nullptr)
        return;
    for (UINT i = kDpAreaWatermarkA; i <= kDpAreaSeventh; ++i) {
        DSPAREAREC a{};
        if (!DspPageArea(c, i, &a))
            continue;
        DRAWREQ r = DspAreaRequest(c, kDrawAreaWatermark);
        r.document = FmtSubdocForPage(c.lists, a.subDoc);
        r.subDoc = a.subDoc;
        // The area's top counts from the page origin; the sum is cut to 16 bits, so 200 plus 50
        // gives 250.
        r.areaTop = WORD(c.pageOriginY + a.top);
        (void)DspDrawSubDocArea(&r);
    }
}

int VwDrawPlacedControls(DRAWCTX* /*pCtx*/)
{
    return 0;
}
