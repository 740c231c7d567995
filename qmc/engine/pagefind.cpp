// pagefind.cpp: the page of the current view's display lists under a view point.
#include "engine/pagefind.h"

#include "core/qmexception.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "docwnd/viewstate.h"
#include "engine/drawformat.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

#include <algorithm>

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
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (lPage <= 0 || DWORD(lPage) > pPages->cRecords)
        return 0;
    // Page n is record n - 1, read by copy so that the formatter's current page stays.
    DSPPAGE page{};
    if (DAMcopy(pPages, DWORD(lPage - 1), &page) == 0)
        return 0;
    // The list grows a block at a time: a record no layout has written yet has no height.
    const LONG lHeight = DspPageHeight(page);
    if (lHeight <= 0)
        return 0;
    *px = 0;
    *pTop = DspPageTop(page);
    *pWidth = LONG(page.leftOffset) + page.pageWidth;
    *pHeight = lHeight;
    return 1;
}

LONG EngPageListLast()
{
    LONG x = 0, lTop = 0, cx = 0, cy = 0;
    for (LONG lPage = LONG(g_eng.doc.aLists[kDspListPages].cRecords); lPage > 0; --lPage)
        if (EngPageListLookup(lPage, &x, &lTop, &cx, &cy) != 0)
            return lPage;
    return 0;
}
