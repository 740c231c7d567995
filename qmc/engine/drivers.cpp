// drivers.cpp: the page-formatting and drawing drivers.
#include "engine/drivers.h"

#include "core/qmexception.h"
#include "display/driver/drawreq.h"
#include "display/dspseams.h"
#include "engine/fmtsupport.h"
#include "format/pagelist.h"

#include <utility>

// Asking for wPage 3 runs the formatter towards page 4. The answer is the last record's number, so
// it can differ from wPage when the text ends early.
WORD EngFormatToPage(WORD wPage)
{
    (void)FmtFormatToPage(WORD(wPage + 1), /*bStopOnKey=*/0);
    return g_fmtPages.aPages.empty() ? 0 : g_fmtPages.aPages.back().wPage;
}

int EngPageRecordFind(ENGPAGEQUERY* q)
{
    // Pages past the list's end are formatted first, so the walk can reach them.
    if (g_fmtPages.aPages.empty() || g_fmtPages.aPages.back().wPage < q->wPage)
        (void)EngFormatToPage(q->wPage);
    // Read after the formatting above, which may have changed the list; the walk starts at this
    // record and makes it current again.
    const DWORD iCurrent = g_fmtPages.iCurrent;
    const FMTPAGEREC* pCur = FmtLockPageRecord(iCurrent);
    int nAnswer = 1;
    if (pCur != nullptr) {
        // With page 5 current, a search for 3 steps back through 5, 4, 3; an equal number hits on
        // the first step.
        const bool bForward = pCur->wPage <= q->wPage;
        for (DWORD i = iCurrent;; bForward ? ++i : --i) {
            const FMTPAGEREC* p = FmtLockPageRecord(i);
            if (p == nullptr)
                break;
            if (p->wPage == q->wPage) {
                q->dwStart = p->dwTextPos - p->wStartOffset;
                q->lExtentX = p->cxPage;
                q->lExtentY = p->cyPage;
                q->nStatus = 0;
                nAnswer = 0;
                break;
            }
            // The index is unsigned, so stepping back from 0 would wrap to the highest value.
            if (!bForward && i == 0)
                break;
        }
    }
    g_fmtPages.iCurrent = iCurrent;
    // Runs after a hit too, so the throw can come with the query already filled; an empty list
    // just answers 1.
    if (FmtLockPageRecord(iCurrent) == nullptr && !g_fmtPages.aPages.empty())
        throw CQuillmarkException(1);
    return nAnswer;
}

namespace {

void DrawArea(LONG left, LONG top, LONG width, LONG height, DWORD dwFirstPage, DWORD dwLastPage)
{
    // Zeroed first, so request fields not set below reach the display as 0.
    DRAWREQ req{};
    req.left = left;
    req.top = top;
    req.width = width;
    req.height = height;
    req.firstPage = dwFirstPage;
    req.lastPage = dwLastPage;
    DspDrawPages(&req);
}

}  // namespace

void EngDrawRange(LONG left, LONG top, LONG width, LONG height)
{
    DrawArea(left, top, width, height, 0, kDrawAllPages);
}

void EngDrawAll()
{
    DrawArea(kDrawNoLimit, kDrawNoLimit, kDrawNoLimit, kDrawNoLimit, 0, kDrawAllPages);
}

void EngDrawPageRecord(const FMTPAGEREC* pPage)
{
    LONG cx = pPage->cxPage;
    LONG cy = pPage->cyPage;
    // Only the local copies are exchanged: 10200 by 13200 is drawn as 13200 by 10200.
    if ((pPage->bFlags & kFmtPageColumnFlags) != 0)
        std::swap(cx, cy);
    DrawArea(0, pPage->yTop, cx, cy, pPage->wPage, pPage->wPage);
}
