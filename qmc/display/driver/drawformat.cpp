// drawformat.cpp: formatting ahead of the display drivers, the pages of a range and scrolling
// to a page.
#include "display/driver/drawformat.h"

#include "engine/inplacetext.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "display/lines/linedraw.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/listwalk.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/docoptions.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/pagefind.h"
#include "engine/stepping.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {


// One line formatted; false once the text has ended.
bool EngFormatOneLine()
{
    return EngForwardToLineEnd() != kEngLineEndAtTextEnd;
}

// Whether the cursor stands on the text's last line: the formatter's current line is the last
// of the text's last page iEnd.
bool EngCursorOnLastLine(DWORD iEnd)
{
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_dsp.pDspLists->list[kDspListPages], iEnd));
    const DAMLIST& lines = g_dsp.pDspLists->list[kDspListLines];
    if (pPage == nullptr || lines.pCurrent == nullptr)
        return true;
    return pPage->lineCount == 0 || lines.iCurrent + 1 >= DWORD(pPage->firstLine) + pPage->lineCount;
}

// Formats line by line while fnMore says so and the text goes on; with fInterruptible it stops
// when input is pending (answer 0, else 1). The current view pointer is put back. Formatting
// moves the cursor, which is the insertion point: once the text's end has been laid out (and
// nothing was edited since) the pages after the cursor are counted already and nothing is
// formatted, so that a display of a later page or of the space below the text leaves the
// insertion point where it is. On the text's last line the line is formatted to the end, as it
// is whenever the text's end is completed.
template <class FN>
int EngFormatWhile(FN fnMore, BOOL fInterruptible)
{
    if (!fnMore())
        return 1;
    if (const DWORD iEnd = EngLaidOutEndPage(); iEnd != kEngNoPage && !EngCursorOnLastLine(iEnd))
        return 1;
    VIEWSTATE* pView = g_dsp.pView;
    int nAnswer = 1;
    while (fnMore()) {
        if (fInterruptible && DspInputPending() != 0) {
            nAnswer = 0;
            break;
        }
        if (!EngFormatOneLine())
            break;
    }
    g_dsp.pView = pView;
    return nAnswer;
}

}  // namespace

LONG EngFormattedDepth()
{
    const DWORD cPages = EngPageCount();
    if (cPages == 0)
        return 0;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_dsp.pDspLists->list[kDspListPages], cPages - 1));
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
    if (g_dsp.pDspLists == nullptr)
        return 1;
    DWORD iFirst = 0;
    DWORD iLast = 0;
    (void)DspFindPageAt(g_dsp.pDspLists, lTop, lTop, lTop + lHeight, &iFirst, &iLast);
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
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || iPage >= EngPageCount())
        return;
    if (g_engHooks.pfnFacingPagesShown != nullptr && g_engHooks.pfnFacingPagesShown()) {
        if (g_engHooks.pfnScrollFacingToPage != nullptr)
            g_engHooks.pfnScrollFacingToPage(iPage);
        return;
    }
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_dsp.pDspLists->list[kDspListPages], iPage));
    if (pPage == nullptr)
        return;
    (void)EngCallHook(g_engHooks.pfnScrollViewBy, FALSE, pView, 0, DspPageTop(*pPage) - pView->lTopPos);
}

LONG EngFormattedWidth(const VIEWSTATE* pView)
{
    // A box's text typed in place is shown on its parent's pages: they give the view's width.
    if (const DOCSTATE* hParent = EngInPlaceParent(); hParent != nullptr && hParent->lLaidOutWidth > 0)
        return hParent->lLaidOutWidth;
    LONG lWidth = g_eng.doc.lLaidOutWidth;
    // Before its first line is laid out the text is as wide as its first page.
    if (lWidth <= 0 && EngPageCount() != 0) {
        const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_dsp.pDspLists->list[kDspListPages], 0));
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
    VIEWSTATE* pView = g_dsp.pView;
    if (g_eng.hDocCurrent == nullptr || pView == nullptr)
        return;
    if (g_engHooks.pfnPaintSuppressed != nullptr && g_engHooks.pfnPaintSuppressed() != 0)
        return;
    // The view keeps its parent's extent while a box's text is typed in place on its pages.
    if (EngInPlaceParent() != nullptr)
        return;
    const LONG lDepth = EngFormattedDepth();
    const DWORD cPages = EngPageCount();
    if (g_eng.fScrollRangeForce == 0 && lDepth == g_dsp.lScrollDepthSaved && cPages == g_dsp.cScrollPagesSaved)
        return;
    g_dsp.lScrollDepthSaved = lDepth;
    g_dsp.cScrollPagesSaved = cPages;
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

void VwSetDocExtent(VIEWSTATE* pView, LONG lWidth, LONG lHeight, BOOL fForce)
{
    const LONG lOldWidth = pView->lDocWidth;
    bool fStored = false;
    if (fForce || lHeight > pView->lDocHeight) {
        pView->lDocHeight = lHeight;
        fStored = true;
    }
    if (fForce || lWidth > pView->lDocWidth) {
        pView->lDocWidth = lWidth;
        fStored = true;
    }
    if (!fStored || pView->ops == nullptr)
        return;
    const LONG dy = pView->lDocHeight - pView->lTopPos - pView->lVisibleHeight;
    const LONG dx = pView->lDocWidth - pView->lLeftPos - pView->lVisibleWidth;
    if (dx < 0 || dy < 0)
        pView->ops->ScrollView(pView, dx < 0 ? dx : 0, dy < 0 ? dy : 0);
    pView->ops->UpdateScrollBars(pView);
    const bool fWasWider = lOldWidth > pView->lVisibleWidth;
    const bool fIsWider = pView->lDocWidth > pView->lVisibleWidth;
    if (pView->wViewMode == kVwModeCentredPages && fWasWider != fIsWider)
        (void)pView->ops->RedrawArea(pView, 0, 0, pView->lVisibleWidth, pView->lVisibleHeight);
}
