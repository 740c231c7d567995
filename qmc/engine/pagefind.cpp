// pagefind.cpp: the page of the current view's display lists under a view point.
#include "engine/pagefind.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/pagefill.h"

#include <algorithm>

WORD DspCurrentViewMode()
{
    const VIEWSTATE* pView = EngCurrentView();
    return pView != nullptr ? pView->wViewMode : kVwViewWeb;
}

namespace {

bool PfPageViewMode()
{
    return (DspCurrentViewMode() & 0x03) == kVwViewPage;
}

}  // namespace

LONG DspPageTop(const DSPPAGE& page)
{
    return static_cast<LONG>(PfPageViewMode() ? page.absTopPage : page.absTopNormal);
}

LONG DspPageHeight(const DSPPAGE& page)
{
    return PfPageViewMode() ? page.pageHeightPage : page.pageHeightNormal;
}

bool EngPageViewCurrent()
{
    const VIEWSTATE* pView = EngCurrentView();
    return pView != nullptr && pView->wViewMode >= kVwViewPage;
}

LONG EngPageTopInView(const DSPPAGE& page)
{
    return LONG(EngPageViewCurrent() ? page.absTopPage : page.absTopNormal);
}

DSPPAGE* EngFindPageAtPoint(LONG* px, LONG* py, DWORD* piPage, LONG* piColumn)
{
    DSPLISTS* pLists = EngCurrentLists();
    if (pLists == nullptr)
        return nullptr;
    DAMLIST* pPages = &pLists->list[kDspListPages];
    // Only the pages laid out: the records past them are none.
    const DWORD cPages = EngPageCount();
    if (cPages == 0)
        return nullptr;
    const bool bPageView = EngPageViewCurrent();
    for (DWORD i = 0; i < cPages; ++i) {
        auto* pPage = static_cast<DSPPAGE*>(DAMlock(pPages, i));
        if (pPage == nullptr)
            throw CQuillmarkException(1);
        const LONG top = EngPageTopInView(*pPage);
        const LONG height = bPageView ? pPage->pageHeightPage : pPage->pageHeightNormal;
        if (*py >= top + height && i + 1 < cPages)
            continue;
        // Facing pages stand side by side: walk right across the pages of the row until x falls
        // within one.
        const bool bFacing = bPageView && EngCallHook(g_engHooks.pfnFacingPagesShown, FALSE) != FALSE;
        while (bFacing && *px > LONG(pPage->leftOffset) + pPage->pageWidth && i + 1 < cPages) {
            *px -= LONG(pPage->leftOffset) + pPage->pageWidth;
            pPage = static_cast<DSPPAGE*>(DAMlock(pPages, ++i));
            if (pPage == nullptr)
                throw CQuillmarkException(1);
        }
        *px -= bPageView ? pPage->leftOffset : 0;
        *py -= top;
        *piPage = i;
        *piColumn = -1;
        return pPage;
    }
    return nullptr;
}

bool EngPageTextStart(const DSPPAGE& page, DWORD* pdwStart)
{
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(&g_eng.doc.aLists[kDspListLines], page.firstLine));
    if (pLine == nullptr)
        return false;
    *pdwStart = pLine->textStart;
    return true;
}

DWORD EngLastPageIndex(DAMLIST* pPages)
{
    const DWORD cLaidOut = EngListLaidOut(pPages);
    // The records past the text's last page are left from a longer layout before; one of them
    // may still carry the kind, so the first marked record is the one. A page followed by one
    // laid out loses the kind, so none can lie before the formatter's current page.
    for (DWORD i = 0; i < pPages->cRecords; ++i) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        if (p == nullptr)
            throw CQuillmarkException(1);
        if ((p->pageFlags & kDpKindMask) == kDpKindLast)
            return std::max(i + 1, cLaidOut) - 1;
    }
    return cLaidOut != 0 ? cLaidOut - 1 : kEngNoPage;
}

int EngPageListLookup(LONG lPage, LONG* px, LONG* pTop, LONG* pWidth, LONG* pHeight)
{
    static DWORD s_iLast = 0;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    const DWORD iLast = EngLastPageIndex(pPages);
    if (lPage <= 0 || iLast == kEngNoPage)
        return 0;
    const DWORD cPages = iLast + 1;
    // Lookups mostly ask for the page found last or one beside it: walk from there both ways.
    const DWORD iStart = std::min(s_iLast, cPages - 1);
    for (DWORD k = 0; k < cPages; ++k) {
        const DWORD i = (iStart + k) % cPages;
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        if (p == nullptr)
            throw CQuillmarkException(1);
        if (LONG(p->numbers[0]) != lPage)
            continue;
        s_iLast = i;
        // The pages stand side by side in the page view: its measure.
        *px = 0;
        *pTop = LONG(p->absTopPage);
        *pWidth = p->pageWidth;
        *pHeight = p->pageHeightPage;
        return 1;
    }
    return 0;
}

namespace {

const DSPPAGE* LockPage(DAMLIST* pPages, DWORD i)
{
    const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
    if (p == nullptr)
        throw CQuillmarkException(1);
    return p;
}

LONG PageHeightInView(const DSPPAGE& page)
{
    return EngPageViewCurrent() ? page.pageHeightPage : page.pageHeightNormal;
}

}  // namespace

int EngFindPageOfPosition(DWORD dwPos, LONG* pl0, LONG* plTop, LONG* plWidth, LONG* plLength)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    const DWORD iLast = EngLastPageIndex(pPages);
    if (iLast == kEngNoPage)
        return 0;
    // Pages run in text order: the position belongs to the last page starting at or before it.
    DWORD iFound = kEngNoPage;
    for (DWORD i = 0; i <= iLast; ++i) {
        DWORD dwStart = 0;
        if (!EngPageTextStart(*LockPage(pPages, i), &dwStart))
            throw CQuillmarkException(1);
        if (dwStart > dwPos)
            break;
        iFound = i;
    }
    if (iFound == kEngNoPage)
        return 0;
    const DSPPAGE& page = *LockPage(pPages, iFound);
    *pl0 = 0;
    *plTop = EngPageTopInView(page) - LONG(page.topOffset);
    *plWidth = page.paperWidth;
    *plLength = page.paperHeight;
    return 1;
}

void EngGetPageSpan(LONG lTop, LONG lHeight, WORD* pwFirst, WORD* pwLast)
{
    *pwFirst = 0;
    *pwLast = 0;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    const DWORD iLast = EngLastPageIndex(pPages);
    if (iLast == kEngNoPage)
        return;
    const LONG lBottom = lTop + std::max<LONG>(lHeight, 1);
    DWORD iFirst = kEngNoPage;
    DWORD iEnd = 0;
    for (DWORD i = 0; i <= iLast; ++i) {
        const DSPPAGE& page = *LockPage(pPages, i);
        const LONG top = EngPageTopInView(page);
        if (top >= lBottom)
            break;
        iEnd = i;
        if (iFirst == kEngNoPage && top + PageHeightInView(page) > lTop)
            iFirst = i;
    }
    if (iFirst == kEngNoPage)
        iFirst = iEnd;
    if (EngPageViewCurrent()) {
        constexpr BYTE kSheetFirst = kDpEdgeTop | kDpEdgeLeft;
        constexpr BYTE kSheetLast = kDpEdgeBottom | kDpEdgeRight;
        while (iFirst > 0 && (LockPage(pPages, iFirst)->pageFlags & kSheetFirst) != kSheetFirst)
            --iFirst;
        while (iEnd < iLast && (LockPage(pPages, iEnd)->pageFlags & kSheetLast) != kSheetLast)
            ++iEnd;
    }
    *pwFirst = WORD(iFirst);
    *pwLast = WORD(iEnd);
}

void EngRecomputePageLayout(DWORD iPage)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (iPage >= EngListLaidOut(pPages))
        return;
    DSPPAGE prev{};
    if (iPage > 0)
        prev = *LockPage(pPages, iPage - 1);
    DSPPAGE fresh{};
    EngPageRecordFill(&fresh, iPage > 0 ? &prev : nullptr, WORD(iPage));
    auto* pPage = static_cast<DSPPAGE*>(DAMlock(pPages, iPage));
    if (pPage == nullptr)
        throw CQuillmarkException(1);
    EngPageTakeDefinition(pPage, fresh);
}

DWORD EngLaidOutEndPage()
{
    if (EngCurrentLists() == nullptr)
        return kEngNoPage;
    // An edit since the end was completed leaves the lines after it to be laid out again.
    if (g_eng.doc.dwDirtyStart != 0 || g_eng.doc.dwDirtyExtent != 0)
        return kEngNoPage;
    DAMLIST* pPages = &EngCurrentLists()->list[kDspListPages];
    if (pPages->pCurrent == nullptr)
        return kEngNoPage;
    for (DWORD i = pPages->iCurrent; i < pPages->cRecords; ++i) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        if (p == nullptr)
            return kEngNoPage;
        if ((p->pageFlags & kDpKindMask) == kDpKindLast)
            return i;
    }
    return kEngNoPage;
}

DWORD EngPageCount()
{
    if (EngCurrentLists() == nullptr)
        return 0;
    const DWORD iEnd = EngLaidOutEndPage();
    return iEnd != kEngNoPage ? iEnd + 1 : EngListLaidOut(&EngCurrentLists()->list[kDspListPages]);
}
