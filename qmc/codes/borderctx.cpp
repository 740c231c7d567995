// borderctx.cpp: setting up and releasing the drawing context of a box border, drawing a frame
// with it, and insetting a rectangle by the border's widths.
#include "codes/borderctx.h"

#include "boxes/borderframeseams.h"
#include "boxes/lines/linestyle.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

namespace {

// Style numbers in the border record's order.
enum { kBcLeft, kBcBottom, kBcRight, kBcTop, kBcStyleCount };

LINESTYLEREC* BcLoadSideStyle(WORD wNumber)
{
    return wNumber == 0 ? nullptr : BoxLoadLineStyle(wNumber);
}

}  // namespace

void BoxLoadBorderStyles(BORDERCTX* pCtx, const WORD* aw)
{
    pCtx->pLeftStyle = BcLoadSideStyle(aw[kBcLeft]);
    if (aw[kBcLeft] == aw[kBcBottom] && aw[kBcLeft] == aw[kBcRight] && aw[kBcLeft] == aw[kBcTop]) {
        // One style for the whole frame: loaded once, freed once.
        pCtx->pBottomStyle = pCtx->pRightStyle = pCtx->pTopStyle = pCtx->pLeftStyle;
    } else {
        // A side whose number an earlier side has shares that side's style: the release frees a
        // shared style once, so each number must be loaded once too, or a loader that counts its
        // uses would keep one for ever.
        pCtx->pRightStyle = aw[kBcRight] == aw[kBcLeft] ? pCtx->pLeftStyle : BcLoadSideStyle(aw[kBcRight]);
        pCtx->pTopStyle = aw[kBcTop] == aw[kBcLeft]    ? pCtx->pLeftStyle
                          : aw[kBcTop] == aw[kBcRight] ? pCtx->pRightStyle
                                                       : BcLoadSideStyle(aw[kBcTop]);
        pCtx->pBottomStyle = aw[kBcBottom] == aw[kBcLeft]    ? pCtx->pLeftStyle
                             : aw[kBcBottom] == aw[kBcRight] ? pCtx->pRightStyle
                             : aw[kBcBottom] == aw[kBcTop]   ? pCtx->pTopStyle
                                                             : BcLoadSideStyle(aw[kBcBottom]);
    }
    pCtx->pExtraStyle = nullptr;
}

void BoxInitBorderContext(BORDERCTX* pCtx, const BORDERBOXREC* pBox, const BORDERFILLREC* pFill)
{
    if (pBox != nullptr && pBox->pBorder != nullptr && pBox->cbBorder >= kBorderAttrsAt) {
        std::memcpy(pCtx->awSideWidths, pBox->awSideWidths, sizeof pCtx->awSideWidths);
        pCtx->wCorner = pBox->wCorner;
        pCtx->pBorderAttrs = pBox->pBorder + kBorderAttrsAt;
        WORD aw[kBcStyleCount];
        for (int i = 0; i < kBcStyleCount; ++i)
            aw[i] = WdsGetU16(pBox->pBorder + kBorderStylesAt + 2 * i);
        BoxLoadBorderStyles(pCtx, aw);
    }
    if (pFill != nullptr && pFill->p != nullptr && pFill->cb > kBorderFillAttrsAt) {
        pCtx->pFillAttrs = pFill->p + kBorderFillAttrsAt;
        pCtx->bFillKind = pFill->p[kBorderFillKindAt];
    }
}

void BoxFreeBorderContext(BORDERCTX* pCtx)
{
    LINESTYLEREC* const pLeft = pCtx->pLeftStyle;
    LINESTYLEREC* const pRight = pCtx->pRightStyle;
    LINESTYLEREC* const pTop = pCtx->pTopStyle;
    LINESTYLEREC* const pBottom = pCtx->pBottomStyle;
    // Each style once: a side that shares its style with a side freed later leaves it to that
    // side, so the left one goes last of the four.
    if (pBottom != nullptr && pBottom != pLeft && pBottom != pRight && pBottom != pTop)
        BoxFreeLineStyle(pBottom);
    if (pTop != nullptr && pTop != pLeft && pTop != pRight)
        BoxFreeLineStyle(pTop);
    if (pRight != nullptr && pRight != pLeft)
        BoxFreeLineStyle(pRight);
    if (pLeft != nullptr)
        BoxFreeLineStyle(pLeft);
    if (pCtx->pExtraStyle != nullptr)
        BoxFreeLineStyle(pCtx->pExtraStyle);
    pCtx->pLeftStyle = pCtx->pRightStyle = pCtx->pTopStyle = pCtx->pBottomStyle = pCtx->pExtraStyle = nullptr;
}

void BoxDrawBorder(BYTE bSides, const BORDERBOXREC* pBox, const BORDERFILLREC* pFill, POINT* pTopLeft,
                   POINT* pBottomRight)
{
    BORDERCTX ctx{};
    BoxInitBorderContext(&ctx, pBox, pFill);
    BoxDrawBorderFrame(&ctx, BYTE((bSides & ~kBorderDrawNoFill) | kBorderDrawAsBox), pTopLeft, pBottomRight);
    BoxFreeBorderContext(&ctx);
}

void BoxInsetBorder(BYTE bSides, BYTE bDone, POINT* pTopLeft, POINT* pBottomRight, const BORDERBOXREC* pBox)
{
    if (pBox == nullptr)
        return;
    const BYTE bMove = BYTE(bSides & ~bDone);
    if ((bMove & kBorderSideLeft) != 0)
        pTopLeft->x += pBox->awSideWidths[0];
    if ((bMove & kBorderSideRight) != 0)
        pBottomRight->x -= pBox->awSideWidths[1];
    if ((bMove & kBorderSideTop) != 0)
        pTopLeft->y += pBox->awSideWidths[2];
    if ((bMove & kBorderSideBottom) != 0)
        pBottomRight->y -= pBox->awSideWidths[3];
}
