// pageboxes.cpp: preparing a page's graphics boxes before its lines and drawing them after them.
#include "display/driver/pageboxes.h"

#include "boxes/draw/boxworkrec.h"
#include "core/qmexception.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/drawsetup.h"
#include "display/driver/services.h"
#include "display/driver/picturecache.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/screen/boxcache.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "format/fonts/fmtservices.h"
#include "engine/enghooks.h"
#include "print/printbits.h"
#include "display/dspstate.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr WORD kBoxViewPrinting = 6;        // the view mode of printing
constexpr WORD kBoxPrintDrawMode = 0x02;    // the drawing mode while printing: no input tests
constexpr int kBoxLoadFailed = 0x1B;        // the engine exception of a box that cannot be loaded
constexpr int kDspBoxStepFlag = 1;         // the flag the page drawer gives the box engine's two steps

// How far the current view draws a page's boxes above their place on the page (the draft view's
// top margin left out).
LONG DraftBoxShift(const DSPPAGE& page)
{
    return EngBoxDraftShift(page, DspCurrentViewMode());
}

// The view's origin moved up by the draft view's shift while a page's boxes are drawn.
class DRAFTBOXORIGIN {
public:
    explicit DRAFTBOXORIGIN(const DSPPAGE& page)
        : m_ops(g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr), m_lShift(DraftBoxShift(page))
    {
        if (m_ops != nullptr && m_lShift != 0)
            (void)m_ops->MoveOrigin(0, -m_lShift);
    }
    ~DRAFTBOXORIGIN()
    {
        if (m_ops != nullptr && m_lShift != 0)
            (void)m_ops->MoveOrigin(0, m_lShift);
    }
    DRAFTBOXORIGIN(const DRAFTBOXORIGIN&) = delete;
    DRAFTBOXORIGIN& operator=(const DRAFTBOXORIGIN&) = delete;

private:
    const VIEWOPS* m_ops;
    LONG m_lShift;
};

// The page's boxes in list 16 of the context's list set.
struct PAGEBOXES {
    DAMLIST* list;
    DWORD first;
    DWORD end;
};

PAGEBOXES PageBoxes(const DRAWCTX& c)
{
    const DSPPAGE* pPage = c.pageRec;
    if (pPage == nullptr || c.lists == nullptr)
        return {nullptr, 0, 0};
    DAMLIST* pList = &c.lists->list[kDspListBoxes];
    const DWORD end = std::min<DWORD>(DWORD(pPage->firstBox) + pPage->boxCount, pList->cRecords);
    return {pList, pPage->firstBox, std::max<DWORD>(end, pPage->firstBox)};
}

DSPBOX* BoxAt(const PAGEBOXES& boxes, DWORD i)
{
    return static_cast<DSPBOX*>(DAMlock(boxes.list, i));
}

// Whether the walk considers the box at all in this call (page, kind, layer, range, overlap,
// drawn area).
bool Considered(DRAWCTX& c, const DSPPAGE& page, const DSPBOX& box, DWORD iBox)
{
    if (box.pageId != page.pageId || box.kind == kDbSkipKind)
        return false;
    const bool fFront = (c.flags & kDcFrontLayer) != 0;
    if (((box.flags & kDbInFront) != 0) != fFront)
        return false;
    if ((c.mode & kDrawBoxRange) != 0 && (iBox < c.boxRange[0] || iBox > c.boxRange[1]))
        return false;
    if (c.pass == 2 && (c.mode & kDrawSingleArea) == 0 && !DspMeetsCollected(&c, box.x, box.y, box.width, box.height))
        return false;
    const bool fAnyArea = c.areaKind == 1 || c.areaKind == 5 || c.areaKind == 6;
    if (!fAnyArea && (c.mode & kDrawWholeArea) == 0) {
        const LONG top = LONG(box.y) - DraftBoxShift(page);
        const LONG bottom = top + box.height;
        if (bottom <= c.clipTop || top >= LONG(c.clipBottom))
            return false;
    }
    return true;
}

// Sub-document kinds whose pages draw no box placeholders: the watermarks and kind 21.
constexpr WORD kBoxNoPlaceholderKinds[] = {7, 8, 21};

// The box's display word, 0 without its working record.
WORD BoxDisplayWord(const DSPBOX& box)
{
    const BOXWORKREC* pWork = BoxWorkRecord(&box);
    return pWork != nullptr ? pWork->wDisplay : 0;
}

// The placeholder drawing of a box, between the view's clip push and pop; none while the box
// picture is valid (the display's linked item): the box then goes over the picture as it is.
void DrawPlaceholder(DRAWCTX* pCtx, DSPBOX* pBox, DWORD iBox)
{
    if ((BoxDisplayWord(*pBox) & kBoxDisplayOverlappedAbove) != 0 || DspBoxWantsPlaceholder(*pBox, *pCtx) == 0 ||
        DspGetLinkedItem(&g_dspPictures.box) != 0)
        return;
    const VIEWOPS* pOps = g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr;
    if (pOps != nullptr)
        pOps->PushClip();
    EngCallHook(g_engHooks.pfnBoxDrawPlaceholder, pCtx, pBox, iBox);
    if (pOps != nullptr)
        pOps->PopClip();
}

// Whether the box picture holds the box already.
bool InPicture(const DSPBOX& box, DWORD iBox)
{
    const DSPBOXPICTURE& p = g_dspPictures.box;
    return p.valid != 0 && (box.level < p.lastLevel || (box.level == p.lastLevel && iBox <= p.lastBox));
}

}  // namespace

void DspPreparePageBoxes(DRAWCTX* pCtx)
{
    const PAGEBOXES boxes = PageBoxes(*pCtx);
    if (boxes.list == nullptr || boxes.first == boxes.end)
        return;
    const DSPPAGE& page = *pCtx->pageRec;
    for (DWORD i = boxes.first; i < boxes.end; ++i) {
        DSPBOX* pBox = BoxAt(boxes, i);
        if (pBox != nullptr && pBox->contentRef < 0 && EngCallHook(g_engHooks.pfnBoxInTable, FALSE, pBox, i))
            EngCallHook(g_engHooks.pfnBoxLinkContent, pBox, i);
    }
    for (DWORD i = boxes.first; i < boxes.end; ++i) {
        DSPBOX* pBox = BoxAt(boxes, i);
        if (pBox == nullptr)
            continue;
        if (EngCallHook(g_engHooks.pfnBoxOfOtherContext, FALSE, pBox, i))
            EngCallHook(g_engHooks.pfnBoxMarkOnPage, pBox, i, FALSE);
        else if (pBox->pageId == page.pageId)
            EngCallHook(g_engHooks.pfnBoxMarkOnPage, pBox, i, TRUE);
    }
    DspUpdatePageBoxes(pCtx);
    if (g_dspPictures.box.valid != 0)
        return;
    for (DWORD i = boxes.first; i < boxes.end; ++i) {
        DSPBOX* pBox = BoxAt(boxes, i);
        if (pBox != nullptr && EngCallHook(g_engHooks.pfnBoxWantsPrepare, FALSE, pBox, i))
            EngCallHook(g_engHooks.pfnBoxPrepare, pBox, i);
    }
}

void DspUpdatePageBoxes(DRAWCTX* pCtx)
{
    DSPPAGE* pPage = pCtx->pageRec;
    if (pPage == nullptr || pCtx->lists == nullptr)
        return;
    DAMLIST* pList = &pCtx->lists->list[kDspListBoxes];
    // The box engine's steps may add or drop boxes of the page, so its range is read again after
    // each box rather than once before the loop.
    for (DWORD i = pPage->firstBox; i < DWORD(pPage->firstBox) + pPage->boxCount; ++i) {
        const auto* pBox = static_cast<const DSPBOX*>(DAMlock(pList, i));
        if (pBox == nullptr || pBox->pageId != pPage->pageId)
            continue;
        EngCallHook(g_engHooks.pfnBoxClearOverlapMarks, i, pList, pPage, pCtx, kDspBoxStepFlag);
        EngCallHook(g_engHooks.pfnBoxMarkOverlaps, i, pList, pPage, pCtx, kDspBoxStepFlag);
    }
}

int DspDrawPageBoxes(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    DSPPAGE* pPage = c.pageRec;
    if (pPage == nullptr || c.lists == nullptr)
        return 0;
    // Step 1: the drawing mode; bit 0x02 turns the input tests off.
    const WORD wViewMode = DspCurrentViewMode();
    const WORD wDrawMode = wViewMode == kBoxViewPrinting ? kBoxPrintDrawMode : VwGetDrawMode(g_dsp.pView);
    const bool fTestInput = (wDrawMode & kVwDrawModeNoInput) == 0;
    // Step 2: boxes added or removed since the last drawing.
    const PAGEBOXES boxes = PageBoxes(c);
    if (pPage->boxCount > pPage->boxesSeen) {
        for (DWORD i = boxes.first + pPage->boxesSeen; i < boxes.end; ++i) {
            DSPBOX* pBox = BoxAt(boxes, i);
            if (pBox != nullptr && pBox->pageId == pPage->pageId)
                EngCallHook(g_engHooks.pfnBoxRegisterNew, pBox, i);
        }
        pPage->boxesSeen = pPage->boxCount;
    } else if (pPage->boxCount < pPage->boxesSeen) {
        const bool fFlowed = EngCallHook(g_engHooks.pfnBoxRemovedFlowBox, FALSE, pPage, pPage->boxCount) != 0;
        pPage->boxesSeen = pPage->boxCount;
        if (fFlowed)
            return kDspBoxesRemoved;
    }
    if (boxes.first == boxes.end)
        return 0;
    const DRAFTBOXORIGIN origin(*pPage);
    // Steps 3 to 8: passes by level.
    WORD wLevel = 0;
    for (;;) {
        bool fHigher = false;
        WORD wNext = 0xFFFF;
        for (DWORD i = boxes.first; i < boxes.end; ++i) {
            DSPBOX* pBox = BoxAt(boxes, i);
            if (pBox == nullptr || InPicture(*pBox, i) || !Considered(c, *pPage, *pBox, i))
                continue;
            if (pBox->level > wLevel) {
                fHigher = true;
                wNext = std::min(wNext, pBox->level);
                continue;
            }
            if (pBox->level != wLevel)
                continue;
            if (fTestInput && DspInputPending() != 0)
                return (int(wLevel) << kDspBoxesLevelShift) | kDspBoxesInterrupted;
            if (EngCallHook(g_engHooks.pfnBoxLoadContent, 1, pBox, i) == 0)
                throw CQuillmarkException(kBoxLoadFailed);
            c.curBox = pBox;
            if (wViewMode == kBoxViewPrinting && (pBox->printFlags & kDbNotPrinted) != 0
                && (EngCallHook(g_engHooks.pfnPrnBoxExclusion, BYTE(0)) & kPrnExcludeMarked) != 0)
                continue;
            DrawPlaceholder(pCtx, pBox, i);
            LONG lLeft = 0;
            LONG lRight = 0;
            DspBoxDrawCached(pCtx, pBox, &lLeft, &lRight);
        }
        if (!fHigher)
            break;
        wLevel = wNext;
    }
    return int(wLevel) << kDspBoxesLevelShift;
}

int DspBoxWantsPlaceholder(const DSPBOX& box, const DRAWCTX& c)
{
    if ((c.flags & kDcNoPlaceholders) != 0 || (box.drawFlags & kDbNoPlaceholder) != 0 || box.wrapKind == kDbWrapNone ||
        (box.flags & kDbInFront) != 0)
        return 0;
    if (c.subDoc == 0)
        return 1;
    const DOCSTATE* pSub = FmtSubdocForPage(c.lists, c.subDoc);
    const WORD wKind = pSub != nullptr ? pSub->wContextKind : 0;
    return std::find(std::begin(kBoxNoPlaceholderKinds), std::end(kBoxNoPlaceholderKinds), wKind) != std::end(kBoxNoPlaceholderKinds) ? 0
                                                                                                                                   : 1;
}
