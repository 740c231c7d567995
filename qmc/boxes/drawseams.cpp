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

std::vector<BOXLINECALL>& BoxDrawnLines()
{
    static std::vector<BOXLINECALL> s_calls;
    return s_calls;
}

// SEAM: see drawseams.h.
void BoxDrawStyledLine(const void* pStyle, LONG x1, LONG y1, LONG x2, LONG y2, const BYTE* pColour)
{
    EngSeamRecord("BoxDrawStyledLine", x1);
    const auto* pRec = static_cast<const LINESTYLEREC*>(pStyle);
    BOXLINECALL call{pStyle, x1, y1, x2, y2, pColour != nullptr, {}, WORD(pRec != nullptr ? pRec->wTotal : 0)};
    if (pColour != nullptr)
        std::copy(pColour, pColour + 4, call.colour);
    BoxDrawnLines().push_back(call);
}

// SEAM: see drawseams.h.
void DspDrawIndicator(UINT uKind, LONG /*x*/, LONG /*y*/, UINT uEdge)
{
    EngSeamRecord("DspDrawIndicator", LONG((uKind << 8) | uEdge));
}
