// pagesetup.cpp: setting up one page of the page drawer's walk: its extent in the view, whether
// it is drawn, its origin, clip rectangle and running line state.
#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "display/driver/services.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsprow.h"
#include "engine/linestaterec.h"
#include "display/lines/listwalk.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/pageseams.h"
#include "engine/enghooks.h"
#include "display/dspstate.h"

#include <cstdint>

namespace {

constexpr WORD kDspViewPrint = 6;                  // view mode of printing
constexpr LONG kDspUnlimitedHeight = 0x8000000;    // a taller request has no bottom
constexpr BYTE kDspBindTop = 2;                    // binding edges (kDp3BindingMask)
constexpr BYTE kDspBindBottom = 3;

// Output device states on which facing-page printing draws only page 0.
bool DspFacingDeviceState(BYTE b)
{
    return (b >= 3 && b <= 6) || b == 10 || b == 11;
}

// The page's top and bottom in the view's measure.
void DspPageExtent(const DRAWCTX& ctx, const DSPPAGE& page, WORD wViewMode, int64_t* pTop, int64_t* pBottom)
{
    int64_t top = (wViewMode & 0x03) == kVwViewPage ? page.absTopPage : page.absTopNormal;
    if (wViewMode < kVwViewPage) {
        *pTop = top;
        *pBottom = top + page.pageHeightNormal + ctx.shadowWidth;
        return;
    }
    const BYTE bBinding = page.pageFlags3 & kDp3BindingMask;
    if ((page.pageFlags & kDpEdgeTop) != 0)
        top -= page.topOffset;
    else if (bBinding == kDspBindTop)
        top -= page.bindingWidth;
    int64_t bottom = 0;
    if ((page.pageFlags & kDpEdgeBottom) != 0 || (page.pageFlags & kDpKindMask) == kDpKindLast)
        bottom = int64_t(ctx.shadowWidth) - page.topOffset + page.paperHeight + page.absTopPage;
    else
        bottom = int64_t(page.extraBottom) + page.pageHeightPage + page.absTopPage +
                 (bBinding == kDspBindBottom ? page.bindingWidth : 0);
    *pTop = top;
    *pBottom = bottom;
}

// The request's height: a negative one (kDrawNoLimit) counts as unlimited.
int64_t DspRequestHeight(const DRAWREQ& req)
{
    return req.height < 0 ? int64_t(UINT32_MAX) : int64_t(req.height);
}

WORD DspClampWord(int64_t v)
{
    if (v < 0)
        return 0;
    return v > 0xFFFF ? WORD(0xFFFF) : WORD(v);
}

}  // namespace

int DspSetupPage(DRAWREQ* pReq, DRAWCTX* pCtx, DWORD iPage)
{
    DRAWCTX& c = *pCtx;
    const bool bOverlapPass = c.pass == 2;
    if (EngCallHook(g_engHooks.pfnPrnFacingPagePrinting, FALSE) && DspFacingDeviceState(EngCallHook(g_engHooks.pfnPrnOutputDeviceState, BYTE(0))) && iPage != 0)
        return kDspPageStop;
    DSPPAGE* pPage = bOverlapPass && c.pageRec != nullptr
                         ? c.pageRec
                         : static_cast<DSPPAGE*>(DAMlock(&c.lists->list[kDspListPages], iPage));
    if (pPage == nullptr)
        return kDspPageStop;
    c.pageRec = pPage;
    const WORD wViewMode = DspCurrentViewMode();
    const bool bSingleArea = (c.mode & kDrawSingleArea) != 0;
    int64_t top = 0;
    const int64_t height = DspRequestHeight(*pReq);
    if (!bSingleArea) {
        int64_t bottom = 0;
        DspPageExtent(c, *pPage, wViewMode, &top, &bottom);
        if (top >= pReq->top + height)
            return kDspPageStop;
        if (bottom < pReq->top) {
            if ((pPage->pageFlags & kDpKindMask) != kDpKindLast) {
                c.mode &= WORD(~kDrawFromFirstLine);
                return kDspPageSkip;
            }
            // The last page still shows while its bottom lies within one request height.
            if (pReq->top - bottom > height)
                return kDspPageStop;
        }
    }

    if ((c.mode & kDrawFromFirstLine) == 0) {
        c.lineIndex = pPage->firstLine;
        c.state = pPage->startState;
        if (!bOverlapPass)
            DAMtrunc(&c.rects, 0);
    }

    // Origin and clip.
    int64_t relTop = 0;
    c.clipLeft = DspClampWord(pReq->left);
    c.clipRight = DspClampWord(int64_t(pReq->left) + pReq->width);
    if (bSingleArea) {
        c.areaKind = pReq->areaKind;
        if (c.areaKind == kDrawAreaWatermark) {
            c.pageOriginY = WORD(FmtCenterOffset(*pPage));
            c.bodyTop = WORD(c.pageOriginY + pPage->bodyOffset);
        } else {
            c.pageOriginY = wViewMode >= kVwViewPage ? WORD(pReq->areaTop - pPage->bodyOffset) : pReq->areaTop;
        }
        c.areaBorder = pReq->areaBorder;
        if ((c.mode & kDrawStopAtAreaEnd) != 0)
            c.areaColSet = pReq->areaColSet;
        // A table's repeated header rows are drawn at the area's top: the origin is moved so
        // that the row of the running state (word 4) starts there.
        if ((c.mode & kDrawRequestedOnly) != 0) {
            const auto* pRow = static_cast<const DSPROW*>(
                DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], c.state.word[kLsRow]));
            if (pRow != nullptr)
                c.pageOriginY = WORD(LONG(pReq->areaTop) - pRow->topPage);
        }
        relTop = pReq->top;
    } else {
        c.areaKind = EngCallHook(g_engHooks.pfnPrnOutputDeviceState, BYTE(0));
        const VIEWOPS* ops = g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr;
        if (wViewMode == kDspViewPrint || wViewMode == kVwViewPage) {
            const LONG y = wViewMode == kDspViewPrint ? pPage->topOffset : LONG(pPage->absTopPage);
            if (ops != nullptr)
                ops->SetPageOrigin(pPage->leftOffset, y);
            c.pageOriginY = WORD(FmtCenterOffset(*pPage));
            c.bodyTop = WORD(c.pageOriginY + pPage->bodyOffset);
        } else {
            if (ops != nullptr)
                ops->SetPageOrigin(0, LONG(top));
            c.pageOriginY = 0;
            c.bodyTop = 0;
        }
        if (wViewMode >= kVwViewPage) {
            c.clipLeft = DspClampWord(int64_t(c.clipLeft) - pPage->leftOffset);
            c.clipRight = DspClampWord(int64_t(c.clipRight) - pPage->leftOffset);
        }
        relTop = int64_t(pReq->top) - top;
    }
    // The bottom from the area's own top: an area that starts above the page ends above its
    // clamped top plus the height.
    c.clipTop = DspClampWord(relTop);
    c.clipBottom = pReq->height < 0 || pReq->height > kDspUnlimitedHeight ? kDcClipUnlimited
                                                                          : DspClampWord(relTop + height);

    c.flags &= WORD(~kDcSkipContinued);
    const DSPCOLUMN* pArea = nullptr;
    if ((c.mode & kDrawStopAtAreaEnd) != 0) {
        pArea = static_cast<const DSPCOLUMN*>(
            DspSlotRecord(&c.slots[kSlotColumn], &c.lists->list[kDspListColumns], c.state.word[0]));
        if (pArea == nullptr)
            return kDspPageStop;
    }
    if (pReq->areaWord != 0) {
        c.areaWord = pReq->areaWord;
        pReq->areaWord = 0;
    }
    // One text area of a column set: the lines of the areas before it are passed over until
    // the running text-area count reaches the wanted column's.
    if (pArea != nullptr && pReq->areaColumn != pArea->number) {
        c.flags |= kDcSkipContinued;
        c.textAreaMark = c.state.word[0] + DWORD(LONG(pReq->areaColumn) - LONG(pArea->number));
    }
    return kDspPageDraw;
}
