// pagefind.cpp: the page of the current view's display lists under a view point.
#include "engine/pagefind.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "docwnd/viewstate.h"
#include "engine/drawformat.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "format/pagelist.h"
#include "frame/seams.h"

#include <algorithm>
#include <vector>

DSPPAGE* EngFindPageAtPoint(LONG* px, LONG* py, DWORD* piPage, LONG* piColumn)
{
    DSPLISTS* pLists = g_eng.pDspLists;
    if (pLists == nullptr)
        return nullptr;
    DAMLIST* pPages = &pLists->list[kDspListPages];
    // Only the pages laid out: the records past them are none.
    const DWORD cPages = EngPageCount();
    if (cPages == 0)
        return nullptr;
    const bool bPageView = g_eng.pView != nullptr && g_eng.pView->wViewMode >= kVwViewPage;
    for (DWORD i = 0; i < cPages; ++i) {
        auto* pPage = static_cast<DSPPAGE*>(DAMlock(pPages, i));
        if (pPage == nullptr)
            throw CQuillmarkException(1);
        const LONG top = LONG(bPageView ? pPage->absTopPage : pPage->absTopNormal);
        const LONG height = bPageView ? pPage->pageHeightPage : pPage->pageHeightNormal;
        if (*py >= top + height && i + 1 < cPages)
            continue;
        // Facing pages stand side by side: walk right across the pages of the row until x falls
        // within one.
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        const bool bFacing = bPageView && pInfo != nullptr && pInfo->facingPages != nullptr;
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

int EngPageListLookup(LONG lPage, LONG* px, LONG* pTop, LONG* pWidth, LONG* pHeight)
{
    static size_t s_iLast = 0;
    const std::vector<FMTPAGEREC>& pages = g_fmtPages.aPages;
    if (lPage <= 0 || pages.empty())
        return 0;
    // Lookups mostly ask for the page found last or one beside it: walk from there both ways.
    const size_t cPages = pages.size();
    const size_t iStart = std::min(s_iLast, cPages - 1);
    for (size_t k = 0; k < cPages; ++k) {
        const size_t i = (iStart + k) % cPages;
        const FMTPAGEREC& p = pages[i];
        if ((p.bFlags & kFmtPageSkip) != 0 || LONG(p.wPage) != lPage)
            continue;
        s_iLast = i;
        *px = 0;
        *pTop = p.yTop;
        *pWidth = p.cxPage;
        *pHeight = p.cyPage;
        return 1;
    }
    return 0;
}
