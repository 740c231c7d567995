// drawformat.cpp: formatting ahead of the display drivers, the pages of a range and scrolling
// to a page.
#include "engine/drawformat.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "display/lines/linedraw.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/listwalk.h"
#include "display/viewstate.h"
#include "engine/docoptions.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/scrollby.h"
#include "engine/stepping.h"

#include <algorithm>

namespace {


// One line formatted; false once the text has ended.
bool EngFormatOneLine()
{
    return EngForwardToLineEnd() != kEngLineEndAtTextEnd;
}

// Formats line by line while fnMore says so and the text goes on; with fInterruptible it stops
// when input is pending (answer 0, else 1). The current view pointer is put back.
template <class FN>
int EngFormatWhile(FN fnMore, BOOL fInterruptible)
{
    VIEWSTATE* pView = g_eng.pView;
    int nAnswer = 1;
    while (fnMore()) {
        if (fInterruptible && DspInputPending() != 0) {
            nAnswer = 0;
            break;
        }
        if (!EngFormatOneLine())
            break;
    }
    g_eng.pView = pView;
    return nAnswer;
}

}  // namespace

DWORD EngPageCount()
{
    return g_eng.pDspLists != nullptr ? EngListLaidOut(&g_eng.pDspLists->list[kDspListPages]) : 0;
}

LONG EngFormattedDepth()
{
    const DWORD cPages = EngPageCount();
    if (cPages == 0)
        return 0;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.pDspLists->list[kDspListPages], cPages - 1));
    if (pPage == nullptr)
        return 0;
    return DspPageTop(*pPage) + DspPageHeight(*pPage);
}

int EngFormatToDepth(LONG lDepth, BOOL fInterruptible)
{
    return EngFormatWhile([lDepth] { return EngFormattedDepth() < lDepth; }, fInterruptible);
}

int EngFindVisiblePages(LONG lTop, LONG lHeight, DWORD* piFirst, DWORD* piLast)
{
    *piFirst = 0;
    *piLast = 0;
    if (g_eng.pDspLists == nullptr)
        return 1;
    DWORD iFirst = 0;
    DWORD iLast = 0;
    (void)DspFindPageAt(g_eng.pDspLists, lTop, lTop, lTop + lHeight, &iFirst, &iLast);
    // The walk reads the list's every record; those past the pages laid out are no pages.
    const DWORD cPages = EngPageCount();
    if (iFirst == kDspSlotEmpty || iFirst >= cPages)
        return 1;
    iLast = std::min(iLast, cPages - 1);
    *piFirst = iFirst;
    *piLast = iLast;
    return 0;
}

int EngFormatPagesThrough(DWORD iPage, BOOL fInterruptible)
{
    return EngFormatWhile([iPage] { return EngPageCount() <= iPage + 1; }, fInterruptible);
}

void EngScrollToPage(DWORD iPage)
{
    g_eng.redraw.flags &= DSPREDRAWFLAGS(~kRedrawReposition);
    VIEWSTATE* pView = g_eng.pView;
    if (pView == nullptr || iPage >= EngPageCount())
        return;
    if (g_engHooks.pfnFacingPagesShown != nullptr && g_engHooks.pfnFacingPagesShown()) {
        if (g_engHooks.pfnScrollFacingToPage != nullptr)
            g_engHooks.pfnScrollFacingToPage(iPage);
        return;
    }
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.pDspLists->list[kDspListPages], iPage));
    if (pPage == nullptr)
        return;
    (void)EngScrollViewBy(pView, 0, DspPageTop(*pPage) - pView->lTopPos);
}

LONG EngFormattedWidth(const VIEWSTATE* pView)
{
    LONG lWidth = g_eng.doc.lLaidOutWidth;
    // Before its first line is laid out the text is as wide as its first page.
    if (lWidth <= 0 && EngPageCount() != 0) {
        const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.pDspLists->list[kDspListPages], 0));
        if (pPage != nullptr)
            lWidth = pPage->pageWidth;
    }
    return lWidth > 0 ? lWidth : pView->lDocWidth;
}

void EngHoldInterrupts(int nLower)
{
    if (g_engHooks.pfnHoldInput != nullptr)
        g_engHooks.pfnHoldInput(nLower);
}

void EngUpdateScrollRange()
{
    VIEWSTATE* pView = g_eng.pView;
    if (g_eng.hDocCurrent == nullptr || pView == nullptr)
        return;
    if (g_engHooks.pfnPaintSuppressed != nullptr && g_engHooks.pfnPaintSuppressed() != 0)
        return;
    const LONG lDepth = EngFormattedDepth();
    const DWORD cPages = EngPageCount();
    if (g_eng.fScrollRangeForce == 0 && lDepth == g_eng.lScrollDepthSaved && cPages == g_eng.cScrollPagesSaved)
        return;
    g_eng.lScrollDepthSaved = lDepth;
    g_eng.cScrollPagesSaved = cPages;
    g_eng.fScrollRangeForce = 0;
    VwSetDocExtent(pView, EngFormattedWidth(pView), lDepth, TRUE);
}

void EngFlushLineRun(DRAWCTX* pCtx, WORD* pcRun)
{
    if (*pcRun == 0)
        return;
    pCtx->runLast = pCtx->runFirst + *pcRun - 1;
    DspDrawLineRun(pCtx);
    *pcRun = 0;
}
