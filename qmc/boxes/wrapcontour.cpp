// wrapcontour.cpp: deciding when a box needs a wrap contour, measuring it through the bounds
// collector and keeping it with the box.
#include "boxes/wrapcontour.h"

#include "core/qmexception.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "platform/maker/vgx/gibound.h"
#include "platform/win/heap.h"
#include "display/dspstate.h"

#include <cstring>
#include <new>

namespace {

constexpr WORD kBvZoom = 100;
constexpr WORD kBvFactor = 50;
constexpr DWORD kBvStackRecord = 96;
// Only the low four bits name the wrap type, so wrap byte 22 (16 + 6) is of type 6 just as 6 is.
constexpr BYTE kWrapTypeMask = 0x0F;
constexpr SHORT kWcDefaultRect[4] = {0, -1, 0, -1};

// A size in 1/1200 inch as collector cells, rounded up by all but one unit.
LONG WcCells(LONG lSize)
{
    // The result is one cell more than the exact size rounded up: 1200 units (one inch) give 59999
    // / 1200 = 49 cells, and a size of 0 still gives 1.
    return (lSize * kWrapCellsPerInch + 2399) / 1200;
}

void WcDropList(WRAPCONTOUR* pContour)
{
    // The present flag is left to the caller, since an empty list may mean either an empty contour
    // or none at all.
    EngHeapFree(pContour->pRects);
    pContour->pRects = nullptr;
    pContour->cRects = 0;
}

}  // namespace

void EngBoxFreeContour(WRAPCONTOUR* pContour)
{
    WcDropList(pContour);
    // Present with no rectangles is a finished answer, so EngBoxWrapContour does not work on the
    // box again.
    pContour->wFlags |= kWrapContourPresent;
}

void EngBoxDefaultContour(WRAPCONTOUR* pContour)
{
    // The pointer goes with the list, so a failure below leaves nothing to free twice.
    WcDropList(pContour);
    // The flag is cleared before the allocation and set again only once the list is stored, so the
    // exception leaves a contour that reads as not made.
    pContour->wFlags &= static_cast<WORD>(~kWrapContourPresent);
    auto* pRects = static_cast<SHORT*>(HeapAlloc(EngHeap(), 0, sizeof kWcDefaultRect));
    if (pRects == nullptr)
        throw CQuillmarkException(kEngExceptionNoMemory);
    std::memcpy(pRects, kWcDefaultRect, sizeof kWcDefaultRect);
    pContour->pRects = pRects;
    pContour->cRects = 1;
    pContour->wFlags |= kWrapContourPresent;
}

VIEWSTATE* EngCreateBoundsView(WORD wKind, LONG cx, LONG cy, VIEWSTATE* pOwner, void* pDevice)
{
    void* pBlock = HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(VIEWSTATE));
    if (pBlock == nullptr)
        return nullptr;
    // The record is constructed inside a heap block, so it must be released by EngFreeBoundsView,
    // which runs the destructor by hand, and not by delete.
    auto* pView = new (pBlock) VIEWSTATE{};
    pView->ops = &VwViewOpsTemplate();
    pView->pParent = pOwner;
    pView->pDevice = static_cast<CGIBASE*>(pDevice);
    pView->wKind = wKind;
    const VWSCALE one{1, 1, 1};
    pView->baseScaleH = pView->baseScaleV = pView->scaleH = pView->scaleV = one;
    pView->wZoom = kBvZoom;
    pView->wFixed = kBvFactor;
    pView->bFlags = kVwFlagWindowless;
    pView->lDocWidth = pView->lVisibleWidth = cx;
    pView->lDocHeight = pView->lVisibleHeight = cy;
    if (!DAMinit(&pView->drawStack, kBvStackRecord, kBvStackRecord)) {
        EngFreeBoundsView(pView);
        return nullptr;
    }
    return pView;
}

void EngFreeBoundsView(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    // The stack's storage goes first, while the record that holds it is still alive; then the
    // destructor runs, and the block is freed last.
    DAMreset(&pView->drawStack);
    pView->~VIEWSTATE();
    EngHeapFree(pView);
}

int EngBoxComputeContour(BOXRECORD* pBox, void* /*pFmtCtx*/)
{
    WRAPCONTOUR* pContour = &pBox->contour;
    WcDropList(pContour);
    // The renderers draw on the view in g_dsp.pView, so the bounds view takes its place for the
    // drawing and the caller's view is put back afterwards.
    VIEWSTATE* pSavedView = g_dsp.pView;
    CGIBOUND bound(WcCells(pBox->alSize[0]), WcCells(pBox->alSize[1]), kWrapCellsPerInch, kWrapCellsPerInch);
    VIEWSTATE* pView = nullptr;
    GIBOUNDRECT* pCollected = nullptr;
    int cCollected = 0;
    // The lambda captures by reference and so releases whatever pView and pCollected hold at the
    // moment of failure; both start as null for the early exits.
    const auto fail = [&] {
        g_dsp.pView = pSavedView;
        EngFreeBoundsView(pView);
        giWinMemFree(pCollected);
        pContour->wFlags &= static_cast<WORD>(~kWrapContourPresent);
        return 1;
    };
    if (!bound.Init())
        return fail();
    // The view's size is the collector's own cell counts, read only after Init has succeeded.
    pView = EngCreateBoundsView(pSavedView != nullptr ? pSavedView->wKind : 0, bound.cxCells, bound.cyCells,
                                pSavedView, &bound);
    if (pView == nullptr)
        return fail();

    // Content, border and caption are drawn into the same collector, so the contour covers all
    // three. Their results are ignored: a part that fails adds only what it had drawn.
    g_dsp.pView = pView;
    (void)BoxRenderContent(pBox, pView->ops, nullptr, 0);
    (void)BoxRenderBorder(pBox, pView->ops, nullptr);
    (void)BoxRenderCaption(pBox, pView->ops, nullptr);
    g_dsp.pView = pSavedView;

    if (!bound.QueryBounds(&pCollected, &cCollected))
        return fail();
    // A box that paints nothing keeps an empty list but is still marked present below, so it is
    // not measured again.
    if (cCollected > 0) {
        const size_t cb = static_cast<size_t>(cCollected) * sizeof(GIBOUNDRECT);
        auto* pRects = static_cast<SHORT*>(HeapAlloc(EngHeap(), 0, cb));
        if (pRects == nullptr)
            return fail();
        // The rectangles are copied to the engine heap because WcDropList frees them there, while
        // the collected buffer goes back through giWinMemFree.
        std::memcpy(pRects, pCollected, cb);
        pContour->pRects = pRects;
        pContour->cRects = static_cast<WORD>(cCollected);
    }
    giWinMemFree(pCollected);
    EngFreeBoundsView(pView);
    pContour->wFlags |= kWrapContourPresent;
    return 0;
}

void EngBoxWrapContour(BOXRECORD* pBox, void* pFmtCtx)
{
    WRAPCONTOUR* pContour = &pBox->contour;
    // A present contour is trusted without looking at the box, so the flag must be cleared when
    // the box changes, or the old outline stays.
    if ((pContour->wFlags & kWrapContourPresent) != 0)
        return;
    const BYTE bWrap = pBox->bWrap;
    // This test comes before the one for bytes from 32 up, so byte 38 (32 + 6) without the contour
    // option also gets the empty contour.
    if ((bWrap & kWrapTypeMask) == kWrapTypeIgnore && (pBox->bOptions & kBoxOptionContour) == 0) {
        EngBoxFreeContour(pContour);
        return;
    }
    if (bWrap >= kWrapNone)
        return;
    // Byte 20 on a graphic is measured; byte 20 on other content that asks for nothing falls
    // through to the default contour. Byte 6 with the contour option also gets the default, being
    // below 16.
    if (bWrap >= kWrapContourFirst && (pBox->bContentKind == kBoxContentGraphic || pBox->fContentAsksContour != 0 ||
                                       (pBox->bOptions & kBoxOptionContour) != 0)) {
        (void)EngBoxComputeContour(pBox, pFmtCtx);
        // A failed measurement is not reported, but it leaves the present flag clear, so the next
        // call tries again.
        return;
    }
    EngBoxDefaultContour(pContour);
}

namespace {

WORD WcWordAt(const BYTE* p)
{
    // The low byte comes first: 0x34, 0x12 reads as 0x1234. Reading by bytes also works at odd
    // addresses.
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

}  // namespace

int EngReadBoxSubRecord(BOXSUBRECORD* pOut, DWORD dwPos, ENGCODEDECODED* pDecoded)
{
    *pOut = BOXSUBRECORD{};
    ENGCODEDECODED& d = *pDecoded;
    // The decode brings the whole code after the gap, so the sub-record is read where it lies
    // and the cursor never moves.
    if (g_eng.pText == nullptr || EngCodeDecode(&d.bCode, &d.bSubgroup, &d.cbSize, &d.pData, &d.pContent) != 0)
        return 1;
    // The offset word and the sub-record both lie inside the code: checked before either is read.
    const DWORD cbCode = d.cbSize;
    // The offset word needs two bytes before dwPos, and a code shorter than 3 bytes would make
    // cbCode - 3 below wrap to a huge limit. Such a code answers 0 with the present flag clear.
    if (dwPos < 2 || dwPos > cbCode || cbCode < 3)
        return 0;
    const BYTE* pCode = g_eng.pText->pGapEnd;
    // With dwPos 10 and an offset word of 20 the sub-record starts at byte 30 and ends before byte
    // 67, so the code must be at least 70 bytes long.
    const DWORD dwDistance = dwPos + WcWordAt(pCode + dwPos - 2);
    if (static_cast<unsigned long long>(dwDistance) + kBoxSubRecordBytes > cbCode - 3)
        return 0;
    const BYTE* pSub = pCode + dwDistance;
    // The marks are checked before any field is stored, so a mismatch leaves the zeroed record
    // from the start.
    if (pSub[0] != kBoxSubRecordMark0 || pSub[1] != kBoxSubRecordMark1)
        return 0;
    pOut->fPresent = 1;
    // The four words lie at offsets 26, 28, 30 and 32, followed by the byte at 34 and the word at
    // 35 and 36, which is the last of the 37 bytes checked above.
    for (int i = 0; i < 4; ++i)
        pOut->awRect[i] = WcWordAt(pSub + 26 + 2 * i);
    pOut->bValue = pSub[34];
    pOut->wValue = WcWordAt(pSub + 35);
    return 0;
}
