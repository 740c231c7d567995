// pagepieces.cpp: the margin guide, the page gap and the off-screen blit.
#include "display/driver/pagepieces.h"

#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/lineseams.h"
#include "platform/win/winuser.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// Draws three independent pieces around a page's content. The guide goes through the view's
// operations table, while the gap and the blit use GDI directly on the caller's device context.
// Each returns without drawing when something it needs is absent.
constexpr UINT kGuideSideLeft = 0x01;
constexpr DWORD kGuideColour = 0;

}  // namespace

void DspDrawMarginGuide(DRAWCTX* pCtx)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pCtx == nullptr || pCtx->pageRec == nullptr || pView == nullptr || pView->ops == nullptr)
        return;
    const bool bGuideOn = g_engHooks.pfnMarginGuideOn != nullptr && g_engHooks.pfnMarginGuideOn();
    if (pView->wKind == kVwKindPrinter || (pCtx->pageRec->pageFlags & kDpTypingTest) == 0 || !bGuideOn ||
        (EngDisplayOptions() & kVwDisplayNarrowMargin) != 0)
        return;
    LONG lFirst = 0;
    LONG lSecond = 0;
    FmtPageEdges(*pCtx->pageRec, &lFirst, &lSecond);
    const LONG lEdge = std::min(lFirst, lSecond);
    const LONG lTwoUnits = 2 * pView->lDisplayUnit;
    const LONG lLeft = pCtx->clipLeft;
    // Keeps the stroke from falling left of the clip. With the edge at 1000 and a unit of 20, a
    // clip left of 900 gives 960, but one of 980 leaves only 20, under 40, so x is 980.
    const LONG x = lEdge - lLeft < lTwoUnits ? lLeft : lEdge - lTwoUnits;
    if (pView->ops->DrawGuideLine != nullptr)
        (void)pView->ops->DrawGuideLine(kGuideSideLeft, x, pCtx->clipTop, 1, pCtx->clipBottom - pCtx->clipTop,
                                        kGuideColour);
}

void DspDrawPageGap(const VIEWSTATE* pView, HDC hdc, const RECT* prcBand)
{
    if (pView == nullptr || hdc == nullptr || prcBand == nullptr || (pView->wViewMode & 0x03) != kVwViewPage)
        return;
    FillRect(hdc, prcBand, GetSysColorBrush(COLOR_BTNSHADOW));
    const HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    MoveToEx(hdc, prcBand->left, prcBand->top, nullptr);
    LineTo(hdc, prcBand->right, prcBand->top);
    MoveToEx(hdc, prcBand->left, prcBand->bottom - 1, nullptr);
    // The rectangle's bottom is exclusive, so the last filled row is bottom - 1: for a band from
    // 100 to 110 the lines lie on rows 100 and 109.
    LineTo(hdc, prcBand->right, prcBand->bottom - 1);
    SelectObject(hdc, hOldPen);
}

BOOL DspBlitOffscreen(const VIEWSTATE* pView, HDC hdc, const RECT* prc)
{
    if (pView == nullptr || pView->hbmOffscreen == nullptr || hdc == nullptr || prc == nullptr)
        return FALSE;
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == nullptr)
        return FALSE;
    const HGDIOBJ hOld = SelectObject(hdcMem, pView->hbmOffscreen);
    const BOOL fCopied = BitBlt(hdc, prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, hdcMem,
                                prc->left, prc->top, SRCCOPY);
    // The view keeps its bitmap: it must leave the memory context before that is deleted, since a
    // bitmap can be selected into only one context at a time.
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    return fCopied;
}
