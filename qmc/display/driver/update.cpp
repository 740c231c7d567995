// update.cpp: the display update driver: from the redraw request to drawing passes.
#include "display/driver/update.h"

#include "display/driver/drawreq.h"
#include "display/driver/inplacedraw.h"
#include "display/lines/dsplists.h"
#include "engine/inplacetext.h"
#include "engine/redrawflags.h"
#include "display/dspseams.h"
#include "display/dspstate.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "display/driver/drawformat.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/dirtycover.h"
#include "format/fmtstate.h"
#include "format/fonts/linereformat.h"
#include "format/fonts/typingpath.h"
#include "platform/win/winuser.h"

namespace {

constexpr DWORD kDspDeferredFormatting = 0x30;   // FmtTestModeFlags: formatting is deferred
constexpr LONG kDspInPlaceDepth = 0x7FFFFFF;      // a box text typed in place is laid out whole

// The window holds drawing back while its hold bit is set and the hold has not ended.
bool DspWindowHoldsDrawing()
{
    const WORD w = VwDocWndDisplayFlags();
    return (w & kVwDispHold) != 0 && (w & kVwDispHoldEnded) == 0;
}

// The request's area from the view's scroll block.
void DspTakeVisibleArea(const VIEWSTATE* pView, DRAWREQ* pReq)
{
    pReq->left = pView->lLeftPos;
    pReq->top = pView->lTopPos;
    pReq->width = pView->lVisibleWidth;
    pReq->height = pView->lVisibleHeight;
}

void DspBeginPass(VIEWSTATE* pView)
{
    pView->ops->BeginDraw(pView);
    pView->ops->PrepareDC();
}

// Formats ahead until the formatted line count is beyond the range's last line, the text ends or
// formatting is deferred (asked before each line).
void DspFormatThroughRange()
{
    while (g_fmt.cLines <= g_eng.redraw.redrawLastLine) {
        if (FmtTestModeFlags(kDspDeferredFormatting) != 0)
            return;
        if (EngForwardToLineEnd() == kEngLineEndAtTextEnd)
            return;
    }
}

enum class DSPPASS { Again, Leave };

DSPPASS DspWholeAreaPass(VIEWSTATE* pView, DRAWREQ* pReq)
{
    DSPREDRAW& r = g_eng.redraw;
    (void)EngFormatToDepth(pReq->top + pReq->height, /*fInterruptible=*/FALSE);
    DWORD iFirst = 0;
    DWORD iLast = 0;
    if (EngFindVisiblePages(pReq->top, pReq->height, &iFirst, &iLast) != 0) {
        r.flags = 0;
        return DSPPASS::Again;
    }
    // The pass draws every line of the pages it shows. In the page view the page being laid
    // out reaches the paper's depth from its first line on, so the depth asked for is covered
    // while most of its lines are not laid out: after a layout anew (a view switch, a resize),
    // which goes only as far as the insertion point, the lines after it were drawn from the
    // records of the layout before (the insertion point's own line measured only to there, its
    // table row still holding its first line's height). The pages shown are laid out to their end.
    (void)EngFormatPagesThrough(iLast, /*fInterruptible=*/FALSE);
    if ((r.flags & kRedrawReposition) != 0) {
        // Reposition first and draw in a new pass over the area the view shows then.
        pView->ops->EndDraw();
        EngUpdateScrollRange();
        EngScrollToPage(iFirst);
        DspTakeVisibleArea(pView, pReq);
        DspBeginPass(pView);
        return DSPPASS::Again;
    }
    pReq->mode = kDspModeWhole;
    pReq->firstPage = iFirst;
    pReq->lastPage = iLast;
    (void)DspDrawPages(pReq);
    if (g_dsp.drawHoldCount != 0)
        return DSPPASS::Leave;
    r.flags = 0;
    return DSPPASS::Again;
}

DSPPASS DspRangePass(VIEWSTATE* pView, DRAWREQ* pReq)
{
    DSPREDRAW& r = g_eng.redraw;
    DspFormatThroughRange();
    if ((r.flags & kRedrawWhole) != 0)
        return DSPPASS::Again;     // the whole area wins
    pView->ops->MarkPartialDraw();
    const bool bOneLine = (r.flags & kRedrawOneLine) != 0 && r.redrawFirstLine == r.redrawLastLine;
    pReq->mode = bOneLine ? kDspModeOneLine : kDspModeRange;
    pReq->firstPage = 0;
    pReq->lastPage = kDrawAllPages;
    pReq->firstLine = r.redrawFirstLine;
    pReq->lastLine = r.redrawLastLine;
    pReq->firstState = &r.redrawFirstState;
    const int nDrawn = DspDrawPages(pReq);
    if (g_dsp.drawHoldCount != 0)
        return DSPPASS::Leave;
    // A drawer that refused before taking the range over would be asked again for ever: the
    // request waits for the next call instead.
    if (nDrawn == 0 && (r.flags & kRedrawRangeOpen) != 0)
        return DSPPASS::Leave;
    return DSPPASS::Again;
}

// The accidental caps-lock correction recased a word: turn caps lock off now that it is shown.
void DspFixCapsLock()
{
    if (g_eng.capsLockFixPending == 0)
        return;
    keybd_event(VK_CAPITAL, 0, 0, 0);
    keybd_event(VK_CAPITAL, 0, KEYEVENTF_KEYUP, 0);
    g_eng.capsLockFixPending = 0;
}

}  // namespace

void DspUpdateDisplay()
{
    ENGSTATE& e = g_eng;
    VIEWSTATE* pView = g_dsp.pView;
    if (g_dsp.paintSuppressCount != 0)
        return;
    if (e.redraw.flags == 0)
        return;
    if (pView == nullptr || (pView->bFlags & kVwFlagWindowless) != 0)
        return;                    // a view without a window draws nothing
    if (e.pText == nullptr)
        return;                    // no current text: nothing to format or draw
    if ((e.doc.bFmtFlags & kEngFmtReformat2) != 0)
        FmtReformatCurrentLine();
    EngDirtyCoverCursor();
    if ((e.doc.bFmtFlags & kEngFmtLineChanged) != 0)
        (void)EngForwardToLineEnd();

    // A box's text typed in place: its lines are laid out as far as the request reaches (the
    // whole text for a whole area: a box holds a short text) and its box is drawn again on the
    // parent's page.
    if (EngInPlaceParent() != nullptr) {
        if ((e.redraw.flags & kRedrawWhole) != 0)
            (void)EngFormatToDepth(kDspInPlaceDepth, /*fInterruptible=*/FALSE);
        else
            DspFormatThroughRange();
        e.redraw.flags = 0;
        // A text that changed its height makes its box take it on the parent's page.
        const LONG lHeight = EngLinesExtent(&e.doc.aLists[kDspListLines]);
        if (lHeight != g_engInPlace.lTextHeight) {
            g_engInPlace.lTextHeight = lHeight;
            (void)DspRelayInPlaceBox();
        } else {
            (void)DspRedrawInPlaceBox();
        }
        return;
    }
    DRAWREQ req{};
    DspTakeVisibleArea(pView, &req);
    if (DspWindowHoldsDrawing()) {
        // The window repaints itself when the hold ends; only the formatting is done now.
        if ((e.redraw.flags & kRedrawWhole) != 0)
            (void)EngFormatToDepth(req.top + req.height, /*fInterruptible=*/FALSE);
        e.redraw.flags = 0;
        return;
    }

    g_dsp.drawingDocument = e.hDocCurrent != nullptr ? e.hDocCurrent : e.pDocCur;
    e.redraw.flags |= kRedrawRangeOpen;
    DspBeginPass(pView);
    while ((e.redraw.flags & (kRedrawRangeOpen | kRedrawWhole)) != 0) {
        const DSPPASS next = (e.redraw.flags & kRedrawWhole) != 0 ? DspWholeAreaPass(pView, &req)
                                                                  : DspRangePass(pView, &req);
        if (next == DSPPASS::Leave)
            break;
    }
    pView->ops->EndDraw();
    g_dsp.drawingDocument = nullptr;
    DspFixCapsLock();
}

void FmtDrawHoldAdd()
{
    if (g_dsp.drawHoldCount != 0xFF)
        ++g_dsp.drawHoldCount;
}

void SysDrawHoldRelease()
{
    if (g_dsp.drawHoldCount != 0)
        --g_dsp.drawHoldCount;
}

int DspIsDrawing()
{
    return g_dsp.drawingDocument != nullptr ? 1 : 0;
}
