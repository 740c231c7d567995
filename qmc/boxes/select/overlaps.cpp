// overlaps.cpp: the overlap scan of a page's boxes and the bits it keeps.
#include "boxes/select/overlaps.h"

#include "boxes/draw/boxwork.h"
#include "boxes/model/boxlistops.h"
#include "display/driver/drawctx.h"
#include "display/driver/picturecache.h"
#include "engine/redrawflags.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "platform/maker/dam/dam.h"

namespace {

BOXRECT16 RectOfEntry(const DSPBOX& e)
{
    return BOXRECT16{SHORT(e.x), SHORT(e.y), e.width, e.height};
}

// The first box of each kind is enough to set the bits.
int StopAtFirst(DWORD, DAMLIST*, DSPPAGE*, DRAWCTX*, int)
{
    return 1;
}

}  // namespace

int BoxScanOverlaps(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, BOXOVERLAPFN pfn)
{
    const auto* pSelf = static_cast<const DSPBOX*>(DAMlock(pList, iBox));
    if (pSelf == nullptr || pPage == nullptr || pSelf->pageId != pPage->pageId)
        return 0;
    // Copied out of the list, so that the whole loop compares against one snapshot of the record,
    // whatever the callback does to the list.
    const DSPBOX self = *pSelf;
    const BOXWORKREC* pWork = BoxWorkRecord(&self);
    const bool fUpper = pWork != nullptr && (pWork->bLayer & kBoxWorkUpperLayer) != 0;
    const BOXRECT16 rcSelf = RectOfEntry(self);
    int bits = 0;
    // One past the page's last record: firstBox 10 with boxCount 3 scans 10, 11 and 12.
    const DWORD iEnd = DWORD(pPage->firstBox) + pPage->boxCount;
    for (DWORD i = pPage->firstBox; i < iEnd; ++i) {
        if (i == iBox)
            continue;
        const auto* pOther = static_cast<const DSPBOX*>(DAMlock(pList, i));
        if (pOther == nullptr || pOther->pageId != self.pageId)
            continue;
        if ((pOther->flags & kDbInFront) != 0 && !fUpper)
            continue;
        if (BoxRectsOverlap(rcSelf, RectOfEntry(*pOther)) == 0)
            continue;
        // The index breaks ties, so two boxes of equal level are never both below each other: with
        // iBox 5, a record 3 of the same level is lower and a record 7 is higher.
        const bool fLower = pOther->level < self.level || (pOther->level == self.level && i < iBox);
        if (fLower) {
            // Once a lower box has been accepted, further lower ones are no longer reported, but
            // the loop goes on because a higher one may still follow.
            if ((bits & kBoxOverlapLower) == 0 && pfn(i, pList, pPage, pCtx, 0) != 0)
                bits |= kBoxOverlapLower;
        } else if (pfn(i, pList, pPage, pCtx, 1) != 0) {
            // An accepted higher box ends the scan with both bits, even if no lower box was
            // reported before it. If the first overlap found has a higher level, the answer is
            // already 3, and BoxUpdateOverlapBits then sets both display bits.
            return kBoxOverlapLower | kBoxOverlapHigher;
        }
    }
    return bits;
}

void BoxUpdateOverlapBits(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int /*nPass*/)
{
    const auto* pEntry = static_cast<const DSPBOX*>(DAMlock(pList, iBox));
    if (pEntry == nullptr)
        return;
    BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    if (pWork == nullptr)
        return;
    const int bits = BoxScanOverlaps(iBox, pList, pPage, pCtx, StopAtFirst);
    // Both overlap bits start cleared, so a scan that answers 0 leaves the box marked as
    // overlapping nothing. The other bits of the display word, such as kBoxDisplayUnchanged, are
    // carried over.
    WORD w = pWork->wDisplay & WORD(~(kBoxDisplayOverlappedAbove | kBoxDisplayOverlapsBelow));
    if ((bits & kBoxOverlapHigher) != 0)
        w |= kBoxDisplayOverlappedAbove;
    if ((bits & kBoxOverlapLower) != 0)
        w |= kBoxDisplayOverlapsBelow;
    pWork->wDisplay = w;
}

// Touches only a record that belongs to the given page; one of another page keeps its bits. A null
// page changes nothing.
void BoxClearOverlapMarks(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* /*pCtx*/, int /*nFlag*/)
{
    const auto* pEntry = static_cast<const DSPBOX*>(DAMlock(pList, iBox));
    if (pEntry == nullptr || pPage == nullptr || pEntry->pageId != pPage->pageId)
        return;
    if (BOXWORKREC* pWork = BoxWorkRecord(pEntry); pWork != nullptr)
        pWork->wDisplay &= WORD(~(kBoxDisplayOverlappedAbove | kBoxDisplayOverlapsBelow));
}

// The result does not depend on BoxClearOverlapMarks having run first, since the update clears
// both bits itself. nFlag is passed on as the pass number, which the update ignores.
void BoxMarkOverlaps(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int nFlag)
{
    BoxUpdateOverlapBits(iBox, pList, pPage, pCtx, nFlag);
}

int BoxEscalateRedraw(const DRAWCTX* pCtx)
{
    // The context, its page record and its lists are all needed below, so a missing one answers 0
    // with the redraw flags untouched.
    if (g_dspPictures.box.valid != 0 || pCtx == nullptr || pCtx->pageRec == nullptr || pCtx->lists == nullptr)
        return 0;
    const DSPPAGE& page = *pCtx->pageRec;
    DAMLIST* pList = &pCtx->lists->list[kDspListBoxes];
    const DWORD iEnd = DWORD(page.firstBox) + page.boxCount;
    for (DWORD i = page.firstBox; i < iEnd; ++i) {
        const auto* pEntry = static_cast<const DSPBOX*>(DAMlock(pList, i));
        if (pEntry == nullptr || pEntry->pageId != page.pageId || pEntry->wrapKind == kDbWrapNone
            || (pEntry->flags & (kDbInFront | kDbFlowThrough)) != 0)
            continue;
        // A box without a working record counts as changed, because nothing says that its last
        // layout left it alone.
        const BOXWORKREC* pWork = BoxWorkRecord(pEntry);
        if (pWork != nullptr && (pWork->wDisplay & kBoxDisplayUnchanged) != 0)
            continue;
        // The first box that qualifies settles it: the request covers the whole area, so the
        // remaining records need no look.
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        return 1;
    }
    return 0;
}

