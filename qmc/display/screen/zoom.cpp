// zoom.cpp: the zoom of a view and the commands and queries around it: the zoom command with its
// fitted modes, the zoom query, and the display pitch.
#include "display/screen/zoom.h"

#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/driver/enginelink.h"
#include "display/driver/update.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/docoptions.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pagefind.h"
#include "display/scrollby.h"
#include "engine/tokenparam.h"
#include "engine/tableflush.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"
#include "display/dspstate.h"

#include <algorithm>

DSPDISPLAYSETTINGS g_dspDisplay{};

namespace {

// round(den x 100 / (num x zoom)), at least 1: the denominator of a scale at that zoom.
WORD ZoomDenominator(const VWSCALE& base, UINT uPercent)
{
    const LONG num = std::max<LONG>(1, base.wNum);
    const LONG lDen = (LONG(base.wDen) * 100 + num * LONG(uPercent) / 2) / (num * LONG(uPercent));
    return WORD(std::clamp<LONG>(lDen, 1, 0xFFFF));
}

// A scroll position kept inside the document (the window's far edge at most at the document's
// end, never before 0) and cut to whole pixels of the scale.
LONG ClampScroll(LONG lPos, LONG lDoc, LONG lWindow, WORD wDen)
{
    if (lPos + lWindow > lDoc)
        lPos = std::max<LONG>(0, lDoc - lWindow);
    const LONG lUnit = std::max<LONG>(1, wDen);
    return lPos / lUnit * lUnit;
}

int SetZoomSlot(VIEWSTATE* pView, UINT uPercent)
{
    if (pView->ops != nullptr && pView->ops->SetZoom != nullptr)
        return pView->ops->SetZoom(pView, uPercent);
    DspSetZoomScale(pView, uPercent);
    return 0;
}

bool CaretVisible(const VIEWSTATE& v)
{
    return v.lCaretY >= v.lTopPos && v.lCaretY < v.lTopPos + v.lVisibleHeight;
}

// A page's top and height in the view's measure (page view, else normal).
LONG ZoomPageTop(const VIEWSTATE& v, const DSPPAGE& p)
{
    return LONG((v.wViewMode & 0x03) == kVwViewPage ? p.absTopPage : p.absTopNormal);
}

LONG ZoomPageHeight(const VIEWSTATE& v, const DSPPAGE& p)
{
    return (v.wViewMode & 0x03) == kVwViewPage ? p.pageHeightPage : p.pageHeightNormal;
}

// The page whose measures the fitted modes use: the document's current page when the caret
// shows, else the page at the window's top (the last page below all of them); null when the
// document has no pages laid out.
const DSPPAGE* ZoomPage(const VIEWSTATE& v, bool fCaretVisible)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (fCaretVisible && pPages->pCurrent != nullptr)
        return reinterpret_cast<const DSPPAGE*>(pPages->pCurrent);
    // The pages of the layout: the records past the text's last page are left from a longer one.
    const DWORD iLastPage = EngLastPageIndex(pPages);
    const DSPPAGE* pPage = nullptr;
    for (DWORD i = 0; iLastPage != kEngNoPage && i <= iLastPage; ++i) {
        pPage = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        if (pPage == nullptr || v.lTopPos < ZoomPageTop(v, *pPage) + ZoomPageHeight(v, *pPage))
            break;
    }
    return pPage;
}

// zoom x window / measure, the percentage at which the measure fills the window.
LONG FitPercent(LONG lZoom, LONG lWindow, LONG lMeasure)
{
    if (lMeasure <= 0)
        return LONG(kDspZoomMax);
    return LONG(std::min<long long>(0x7FFFFFFF, (long long)lZoom * lWindow / lMeasure));
}

// The zoom a fitted mode asks for, limited to what the command accepts as a plain percentage;
// 0 when there is no page to measure.
UINT FittedPercent(const VIEWSTATE& v, SHORT nMode, bool fCaretVisible)
{
    const DSPPAGE* pPage = ZoomPage(v, fCaretVisible);
    if (pPage == nullptr)
        return 0;
    const LONG lZoom = v.wZoom != 0 ? v.wZoom : 100;
    LONG lFit = 0;
    if (nMode == kDspZoomFitText) {
        const LONG lText = LONG(pPage->pageWidth) - pPage->pageMarginLeft - pPage->pageMarginRight;
        lFit = FitPercent(lZoom, v.lVisibleWidth, lText);
    } else if (nMode == kDspZoomFitPage) {
        // Page view shows two pages side by side.
        const LONG lWidth = v.wViewMode == kVwViewPage ? 2 * LONG(pPage->pageWidth) : LONG(pPage->pageWidth);
        lFit = std::min(FitPercent(lZoom, v.lVisibleHeight, ZoomPageHeight(v, *pPage)),
                        FitPercent(lZoom, v.lVisibleWidth, lWidth));
    } else {
        lFit = FitPercent(lZoom, v.lVisibleWidth, pPage->pageWidth);
    }
    // The command takes 1 to 800 as a plain percentage; a fit is held to the same range so that
    // a tiny page never leaves the view far above it.
    return UINT(std::clamp<LONG>(lFit, kDspZoomMin, kDspZoomMax));
}

bool IsFittedMode(SHORT n)
{
    return n == kDspZoomFitPageWidth || n == kDspZoomFitPage || n == kDspZoomFitText;
}

}  // namespace

VIEWSTATE* DspCurrentWindowView()
{
    if (VIEWSTATE* pView = EngCallHook(g_engHooks.pfnFrmCurrentWindowView, nullptr); pView != nullptr)
        return pView;
    return g_dsp.pView;
}

void DspSetZoomScale(VIEWSTATE* pView, UINT uPercent)
{
    if (pView == nullptr || uPercent == 0)
        return;
    const LONG cxPixels = LONG(VwDocToPixelsX(pView, DWORD(std::max<LONG>(0, pView->lVisibleWidth))));
    const LONG cyPixels = LONG(VwDocToPixelsY(pView, DWORD(std::max<LONG>(0, pView->lVisibleHeight))));
    pView->scaleH = pView->baseScaleH;
    pView->scaleV = pView->baseScaleV;
    if (uPercent == 100) {
        pView->wZoom = 100;
    } else {
        pView->scaleH = VWSCALE{1, ZoomDenominator(pView->baseScaleH, uPercent), pView->baseScaleH.nFactor};
        pView->scaleV = VWSCALE{1, ZoomDenominator(pView->baseScaleV, uPercent), pView->baseScaleV.nFactor};
        pView->wZoom = WORD(LONG(pView->baseScaleH.wDen) * 100 / pView->scaleH.wDen);
    }
    pView->lVisibleWidth = VwPixelsToDocX(pView, cxPixels);
    pView->lVisibleHeight = VwPixelsToDocY(pView, cyPixels);
    pView->lLeftPos = ClampScroll(pView->lLeftPos, pView->lDocWidth, pView->lVisibleWidth, pView->scaleH.wDen);
    pView->lTopPos = ClampScroll(pView->lTopPos, pView->lDocHeight, pView->lVisibleHeight, pView->scaleV.wDen);
}

UINT DspZoomToBest(UINT uPercent)
{
    VIEWSTATE* pView = DspCurrentWindowView();
    if (pView == nullptr || uPercent == 0)
        return 0;
    const WORD wBefore = pView->wZoom;
    for (UINT z = uPercent; z >= 1; --z) {
        (void)SetZoomSlot(pView, z);
        if (pView->wZoom <= uPercent)
            break;
    }
    if (pView->wZoom != wBefore)
        (void)SetZoomSlot(pView, pView->wZoom);
    return pView->wZoom;
}

int DspZoomCommandState(CQMToken* pToken)
{
    if (!pToken->HasParam(0) || pToken->HasParam(1))
        return 1;
    const SHORT n = pToken->GetParamShort(0);
    return (n >= 1 && UINT(n) <= kDspZoomMax) || IsFittedMode(n) ? 0 : 1;
}

int DspZoomCommand(CQMToken* pToken)
{
    EngFlushTableEdit();
    VIEWSTATE* pView = DspCurrentWindowView();
    if (pView == nullptr || !pToken->HasParam(0))
        return 0;
    const SHORT nParam = pToken->GetParamShort(0);
    const bool fCaretVisible = CaretVisible(*pView);
    if (IsFittedMode(nParam)) {
        const UINT uFit = FittedPercent(*pView, nParam, fCaretVisible);
        if (uFit != 0)
            (void)DspZoomToBest(uFit);
    } else {
        (void)SetZoomSlot(pView, std::max<UINT>(kDspZoomMin, UINT(std::max<SHORT>(nParam, 0))));
    }
    EngCallHook(g_engHooks.pfnBoxStructZoomChanged, pView, pView->wZoom);
    VwRecalcLayout(pView);

    // A caret line that showed keeps showing: scroll down by what now lies below the window, in
    // whole pixels.
    const LONG lCaretBottom = pView->lCaretY + LOWORD(pView->dwCaretPlacement);
    const LONG lWindowBottom = pView->lTopPos + pView->lVisibleHeight;
    if (fCaretVisible && lCaretBottom > lWindowBottom) {
        const LONG lUnit = std::max<LONG>(1, pView->scaleV.wDen);
        (void)EngScrollViewBy(pView, 0, (lCaretBottom - lWindowBottom + lUnit - 1) / lUnit * lUnit);
    }
    if (nParam == kDspZoomFitPage) {
        const DSPPAGE* pPage = ZoomPage(*pView, fCaretVisible);
        if (pPage != nullptr)
            (void)EngScrollViewBy(pView, 0, ZoomPageTop(*pView, *pPage) - pView->lTopPos);
    }

    VwRepositionImeWindows();
    ++g_eng.cRefreshHold;
    (void)FmtRefreshAtCursor(0);
    --g_eng.cRefreshHold;
    // The page fit placed the page's top itself: no scroll to the insertion point afterwards.
    g_eng.redraw.flags = nParam == kDspZoomFitPage ? DSPREDRAWFLAGS(kRedrawWhole) : DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole);
    // The window at the new zoom may reach past what is laid out (two pages side by side show
    // twice a page's depth): the drawing lays the text out ahead, and the insertion point stays
    // where it was.
    DspUpdateDisplayAtCursor();
    return 0;
}

TOKENPARAM* DspEnvCurrentViewValue(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    const VIEWSTATE* pView = DspCurrentWindowView();
    return EngParamCellInt(pView != nullptr ? pView->wZoom : 0, pnCount);
}

int DisplayPitch(CQMToken* pToken)
{
    if (pToken->GetParamShort(0) != 0)
        g_dspDisplay.bFlags |= kDspManualPitch;
    else
        g_dspDisplay.bFlags &= BYTE(~kDspManualPitch);
    return 0;
}

TOKENPARAM* envDisplayPitch(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(2, pnCount);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetInteger((g_dspDisplay.bFlags & kDspManualPitch) != 0 ? 1 : 0, 0);
    (void)pCells[1].SetTypeX(g_dspDisplay.wPitch, 0);
    return pCells;
}
