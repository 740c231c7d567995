// drivers.cpp: the page-formatting and drawing drivers.
#include "display/driver/drivers.h"

#include "core/qmexception.h"
#include "display/driver/drawreq.h"
#include "display/dspseams.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/liststep.h"
#include "engine/pagefind.h"
#include "platform/maker/dam/dam.h"
#include "display/dspstate.h"

#include <utility>

namespace {

const DSPPAGE* CurrentPageRecord()
{
    return reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
}

}  // namespace

WORD EngFormatToPage(WORD wPage)
{
    (void)FmtFormatToPage(WORD(wPage + 1), /*bStopOnKey=*/0);
    const DSPPAGE* pCur = CurrentPageRecord();
    return pCur != nullptr ? pCur->numbers[0] : 0;
}

int EngPageRecordFind(ENGPAGEQUERY* q)
{
    // Pages past the formatter's current page are formatted first, so the walk can reach them.
    const DSPPAGE* pCur = CurrentPageRecord();
    if (pCur == nullptr || pCur->numbers[0] < q->wPage)
        (void)EngFormatToPage(q->wPage);
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    pCur = CurrentPageRecord();
    if (pCur == nullptr)
        return 1;
    // The walk reads the records in place: the list's current record stays current.
    const DWORD iCurrent = pPages->iCurrent;
    const bool bForward = pCur->numbers[0] <= q->wPage;
    // The pages laid out end at the current one; the walk back ends below record 0 (i wraps).
    const DWORD cPages = EngListLaidOut(pPages);
    for (DWORD i = iCurrent; i < cPages; bForward ? ++i : --i) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        if (p == nullptr)
            throw CQuillmarkException(1);
        if (p->numbers[0] == q->wPage) {
            // The page starts where its first line does.
            if (!EngPageTextStart(*p, &q->dwStart))
                throw CQuillmarkException(1);
            q->lExtentX = p->pageWidth;
            q->lExtentY = DspPageHeight(*p);
            q->nStatus = 0;
            return 0;
        }
        if (!bForward && i == 0)
            break;
    }
    return 1;
}

namespace {

void DrawArea(LONG left, LONG top, LONG width, LONG height, DWORD dwFirstPage, DWORD dwLastPage)
{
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
    // Everything from the document's top left: a left or width without limit would clip every
    // line away (the page's clip right is left plus width), so the width is the widest a page
    // can be; the height stays without limit, which the page walk takes as every page.
    constexpr LONG kWidestPage = 0xFFFF;
    DrawArea(0, 0, kWidestPage, kDrawNoLimit, 0, kDrawAllPages);
}

void EngDrawPageRecord(DWORD iPage)
{
    if (g_dsp.pDspLists == nullptr)
        return;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_dsp.pDspLists->list[kDspListPages], iPage));
    if (pPage == nullptr)
        return;
    LONG cx = pPage->pageWidth;
    LONG cy = DspPageHeight(*pPage);
    // A page turned across the paper is drawn with its width and height exchanged.
    if (pPage->orientation == kDpLandscape)
        std::swap(cx, cy);
    DrawArea(0, EngPageTopInView(*pPage), cx, cy, iPage, iPage);
}

// ---- The page drivers of a print run --------------------------------------------------------

namespace {

int DrawPrintPass(const ENGPRINTPASS& pass)
{
    if (g_engHooks.pfnDrawPrintPass == nullptr)
        return 0;
    return g_engHooks.pfnDrawPrintPass(pass);
}

ENGPRINTPASS WholePages(DWORD dwFirst, DWORD dwLast)
{
    return ENGPRINTPASS{dwFirst, dwLast, kEngPassNoLimit, kEngPassNoLimit, kEngPassNoLimit, FALSE, 0, 0};
}

// What a booklet drawing changes in a page record and puts back.
struct BOOKLETSAVE {
    WORD topOffset;
    WORD leftOffset;
    BYTE pageFlags;
    BYTE pageFlags2;
};

// Puts a booklet page's record back when the drawing ends, however it ends.
class CBookletRestore {
public:
    explicit CBookletRestore(DSPPAGE* pPage)
        : m_pPage(pPage), m_saved{pPage->topOffset, pPage->leftOffset, pPage->pageFlags, pPage->pageFlags2}
    {
    }
    ~CBookletRestore()
    {
        m_pPage->topOffset = m_saved.topOffset;
        m_pPage->leftOffset = m_saved.leftOffset;
        m_pPage->pageFlags = m_saved.pageFlags;
        m_pPage->pageFlags2 = m_saved.pageFlags2;
    }
    CBookletRestore(const CBookletRestore&) = delete;
    CBookletRestore& operator=(const CBookletRestore&) = delete;

private:
    DSPPAGE* m_pPage;
    BOOKLETSAVE m_saved;
};

}  // namespace

int EngDrawPageRange(DWORD dwFirst, DWORD dwLast)
{
    return DrawPrintPass(WholePages(dwFirst, dwLast));
}

int EngDrawPageRangeClipped(DWORD dwFirst, DWORD dwLast, const PRNCLIPRANGE* pUnit, BOOL fClip,
                            const PRNCLIPRANGE* pBase)
{
    ENGPRINTPASS pass = WholePages(dwFirst, dwLast);
    if (pBase != nullptr) {
        const LONG lWidth = LONG(DWORD(pBase->wStartWord1) | DWORD(pBase->wEndWord1) << 16);
        const LONG lLength = LONG(DWORD(pBase->wStartWord2) | DWORD(pBase->wEndWord2) << 16);
        pass.width = lWidth;
        pass.height = lLength;
        // An area without a bottom reaches from the document's top: it takes no top either.
        pass.top = lLength == kEngPassNoLimit ? kEngPassNoLimit : LONG(pBase->dwLastLine);
    }
    if (fClip && pUnit != nullptr) {
        pass.fLines = TRUE;
        pass.firstLine = pUnit->dwFirstLine;
        pass.lastLine = pUnit->dwLastLine;
    }
    return DrawPrintPass(pass);
}

int EngDrawBookletPage(DWORD iPage, BOOL fBooklet)
{
    auto* pPage = static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], iPage));
    if (pPage == nullptr)
        return 0;
    CBookletRestore restore(pPage);
    if (fBooklet && (pPage->pageFlags2 & kDp2OddPage) != 0)
        pPage->leftOffset = WORD(pPage->leftOffset + pPage->paperWidth);
    return DrawPrintPass(WholePages(iPage, iPage));
}
