// borderframeseams.cpp: the stand-in of the box engine's frame drawer.
#include "boxes/borderframeseams.h"

#include "codes/borderctx.h"
#include "engine/seamlog.h"

// SEAM: see borderframeseams.h.
void BoxDrawBorderFrame(const BORDERCTX* pCtx, BYTE bSides, const POINT* /*pTopLeft*/, const POINT* /*pBottomRight*/)
{
    EngSeamRecord("BoxDrawBorderFrame", bSides);
    const LONG cStyles = LONG(pCtx->pLeftStyle != nullptr) + LONG(pCtx->pBottomStyle != nullptr) +
                         LONG(pCtx->pRightStyle != nullptr) + LONG(pCtx->pTopStyle != nullptr);
    EngSeamRecord("BoxDrawBorderFrame.styles", cStyles);
}
