// pageborder.cpp: the page's border with its fill, over a rectangle or around the whole page.
#include "display/lines/pageborder.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/services.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsppage.h"
#include "display/lines/listwalk.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"

namespace {

inline constexpr UINT kPbAllSides = 0x0F;
inline constexpr BYTE kPbPassOverlap = 2;

}  // namespace

const DSPBORDERREF* DspBorderRefAt(DRAWCTX* pCtx, DWORD iRef)
{
    if (pCtx->lists == nullptr || iRef == kDspNoBorderRef)
        return nullptr;
    return static_cast<const DSPBORDERREF*>(
        DspSlotRecord(&pCtx->slots[kSlotBorderRef], &pCtx->lists->list[kDspListBorderRefs], iRef));
}

void DspDrawBorderRect(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height)
{
    DRAWCTX& c = *pCtx;
    const WORD wViewMode = DspCurrentViewMode();
    if (wViewMode == kVwViewWeb || wViewMode == kVwViewDraft)
        return;
    if (c.pass == kPbPassOverlap)
        return;
    // FIXME: while a box picture is being drawn in colour mode outside printing it holds the page
    // border itself and this draws nothing; that waits for the box picture's drawing state. (The
    // erase and the box picture's own repaint call this in colour mode, so the drawing mode alone
    // cannot say it.)
    if ((c.flags & kDcBordersDrawn) != 0 || c.pageRec == nullptr)
        return;
    const DSPBORDERREF* pRef = nullptr;
    if ((c.mode & kDrawSingleArea) != 0) {
        pRef = c.areaBorder;
    } else {
        pRef = DspBorderRefAt(pCtx, c.pageRec->borderRef);
    }
    if (pRef == nullptr)
        return;
    const POINT tl{x, y}, br{x + width - 1, y + height - 1};
    const POINT pageTl{0, 0}, pageBr{LONG(c.pageRec->pageWidth), DspPageHeight(*c.pageRec)};
    EngCallHook(g_engHooks.pfnRefDrawBorderBox, kPbAllSides, &tl, &br, &pageTl, &pageBr, pRef, pCtx);
}

void DspDrawPageBorder(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (c.pageRec == nullptr || c.pageRec->borderRef == kDspNoBorderRef)
        return;
    c.flags &= WORD(~kDcBordersDrawn);
    DspDrawBorderRect(pCtx, 0, 0, LONG(c.pageRec->pageWidth), DspPageHeight(*c.pageRec));
    c.flags |= kDcBordersDrawn;
}
