// viewcaret.cpp: the horizontal caret scroll, the vertical scroll that follows the cursor's line
// and the first-line check of an edited header.
#include "display/viewcaret.h"

#include "display/dspseams.h"
#include "display/lines/dsplists.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/subdocopen.h"
#include "engine/windowglue.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/breaks/linerecord.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// Keeps a view's scroll position in step with the cursor's line. Horizontally, a line record's
// measures and the formatter's caret are gathered into one struct, from which a calculation
// without a window picks the position. Vertically, the last line handled is cached in g_dsp, and a
// new line or a pending resync calls the sub-document's or main view's scroll hook. The header
// check shares that cache and can drop the cached line so that it no longer matches.
constexpr LONG kVcMarginSlack = 120;   // a tenth of an inch kept left of the margin and right of the text
constexpr WORD kVcPageModeMask = 0x03;

// A record of the current document's line list, or null when it cannot be had (a list whose
// records are not line records counts as none).
DSPLINE* VcLockLine(DWORD iLine)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    // Checked before locking, since a smaller record read as a DSPLINE would be read past its end.
    if (pLines->cbRecord < sizeof(DSPLINE))
        return nullptr;
    void* pRecord = nullptr;
    return static_cast<DSPLINE*>(DAMlockVmem(pLines, iLine, &pRecord));
}

bool VcPageView(const VIEWSTATE& view)
{
    return (view.wViewMode & kVcPageModeMask) == kVwViewPage;
}

}  // namespace

LONG VwCaretScrollCompute(const VWCARETSCROLL& in)
{
    const LONG W = in.lDocWidth;
    const LONG w = in.lVisibleWidth;
    if (W <= w)
        return 0;
    LONG base = 0;
    if (in.fPageView) {
        if (!in.fWideAnyway && in.lPageWidth <= w)
            return 0;
        base = in.lPageLeft;
    } else if (in.lLineWidth <= w) {
        return 0;
    }
    // With the ordinary slack a left margin of 1440 gives m = 1320; a margin no larger than the
    // slack gives 0, so x never starts left of base.
    const LONG lKeep = in.fNarrowMargin ? 2 * in.lUnit : kVcMarginSlack;
    const LONG m = in.lLeftMargin > lKeep ? in.lLeftMargin - lKeep : 0;
    LONG x = base + m;

    // A line that fits stands centred.
    const LONG r = in.lRightEdge + kVcMarginSlack;
    // When the text fits even with its left margin, the whole span from base is centred: page left
    // 3000, r 5120 and w 6000 give 3000 - 880 / 2 = 2560. Otherwise the span starts at m.
    if (r - m <= w) {
        LONG span = r - m;
        if (r <= w) {
            span = r;
            x = base;
        }
        x = std::max<LONG>(0, x - (w - span) / 2);
    }

    const LONG c = in.xCaret;
    if (c < x) {
        // Steps of a quarter window until the caret shows; at 0 there is nowhere further to go.
        const LONG step = w / 4;
        // With w 6000, x 2560 and the caret at 500, x goes to 1060 and then 0. The step test ends
        // the loop for a window under 4 units, whose quarter is 0.
        while (c < x && step > 0 && x > 0)
            x = std::max<LONG>(0, x - step);
    } else if (c + in.lCaretMargin - x >= w) {
        // Leaves a quarter window right of the caret unless the document ends first: W 12000, w
        // 6000, caret 9000 and no caret margin give 10500 - 6000 = 4500.
        x = std::min(W, c + in.lCaretMargin + w / 4) - w;
    }
    if (x + w > W)
        x = W - w;
    return x;
}

LONG VwCaretScrollX(DWORD iLine)
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->lDocWidth <= pView->lVisibleWidth || (pView->bPosFlags & kVwPosFixed) != 0)
        return 0;
    const DSPLINE* pLine = VcLockLine(iLine);
    if (pLine == nullptr)
        return 0;
    const WORD wKind = g_eng.doc.wContextKind;
    VWCARETSCROLL in{};
    in.lDocWidth = pView->lDocWidth;
    in.lVisibleWidth = pView->lVisibleWidth;
    in.lUnit = pView->lDisplayUnit;
    in.xCaret = g_fmt.xCaret;
    in.lCaretMargin = g_fmt.lCaretMargin;
    in.fPageView = VcPageView(*pView);
    // Needs both the resync bit and a box or table text; otherwise a page that fits the window
    // stays at 0.
    in.fWideAnyway = (g_dsp.bSubDocScroll & kEngSubScrollResync) != 0 &&
                     (wKind == kEngKindBoxText || wKind == kEngKindTableText);
    in.fNarrowMargin = (EngDisplayOptions() & kVwDisplayNarrowMargin) != 0;
    in.lPageWidth = FmtLinePageWidth(*pLine);
    in.lPageLeft = FmtLinePageLeft(*pLine);
    in.lLineWidth = pLine->width;
    in.lLeftMargin = pLine->marginLeft;
    in.lRightEdge = FmtLineRecordRightEdge(*pLine);
    const LONG x = VwCaretScrollCompute(in);
    // Rounding through pixels gives a position that matches whole pixels at the view's scale.
    return VwPixelsToDocX(pView, static_cast<LONG>(VwDocToPixelsX(pView, static_cast<DWORD>(x))));
}

int VwSyncScrollToLine()
{
    VIEWSTATE* pView = g_dsp.pView;
    if (g_eng.hDocCurrent == nullptr || g_wDspScrollHold > 0 || pView == nullptr)
        return 0;
    const DWORD iLine = FmtLineIndex();
    const DWORD dwNumber = g_fmt.dwLineNumber;
    const bool fSameLine = iLine == g_dsp.iScrollLine && dwNumber == g_dsp.dwScrollLineNumber;
    if (fSameLine && g_dsp.cScrollResync == 0)
        return 0;
    // Cached before the follow bits are tested, so a sub-document that does not follow still
    // counts this line as handled.
    g_dsp.iScrollLine = iLine;
    g_dsp.dwScrollLineNumber = dwNumber;
    // Each way out below must give up this mark: freed when nothing scrolls, returned to after the
    // hook step.
    const BYTE hMark = EngMarkSaveBefore();
    if (g_eng.doc.hParent != nullptr) {
        if ((g_dsp.bSubDocScroll & (kEngSubScrollFollow | kEngSubScrollFollow2)) == 0) {
            EngMarkFree(hMark);
            return 0;
        }
        if ((g_dsp.bSubDocScroll & kEngSubScrollResync) != 0 && !fSameLine && g_dsp.cScrollResync > 0)
            --g_dsp.cScrollResync;
        if (g_engHooks.pfnSubDocViewScroll != nullptr)
            g_engHooks.pfnSubDocViewScroll();
    } else if (pView->pfnSetScroll != nullptr) {
        pView->pfnSetScroll(pView, EngScrollRange(), dwNumber);
    }
    EngMarkReturn(hMark);
    return 0;
}

void EngHeaderLineSync(int fResync)
{
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind < kEngKindHeaderFirst || wKind > kEngKindFooterB)
        return;
    DWORD iLine = 0;
    if (wKind < kEngKindFooterA) {
        // A header starts at the line the current page record names.
        const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
        if (pages.pCurrent != nullptr && pages.cbRecord >= sizeof(DSPPAGE))
            iLine = reinterpret_cast<const DSPPAGE*>(pages.pCurrent)->firstLine;
    }
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->cbRecord < sizeof(DSPLINE))
        return;
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, iLine));
    if (pLine == nullptr)
        return;
    if (pLine->ascent == g_eng.alHeaderExtent[0] && pLine->descent == g_eng.alHeaderExtent[1])
        return;
    if (fResync != 0 && (g_dsp.bSubDocScroll & kEngSubScrollResync) != 0) {
        // The kept extents stay old here, so a later call still sees the difference until it takes
        // the path that stores the new pair.
        g_dsp.iScrollLine = kEngNoScrollLine;
        return;
    }
    g_eng.alHeaderExtent[0] = pLine->ascent;
    g_eng.alHeaderExtent[1] = pLine->descent;
}
