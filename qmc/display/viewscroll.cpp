// viewscroll.cpp: the smooth scroll of a view, the caret's placement and bringing the caret's
// line into view.
#include "display/viewcaret.h"

#include "display/lines/dsplists.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "display/scrollby.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/pageseams.h"
#include "platform/win/caret.h"
#include "platform/win/imm.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kVsSteps = 8;

LONG VsScale(const VWSCALE& s)
{
    return s.wDen != 0 ? s.wDen : 1;
}

// Document units to pixels, to the nearest pixel (halves away from 0).
LONG VsPixels(LONG l, LONG lScale)
{
    return l >= 0 ? (l + lScale / 2) / lScale : -((-l + lScale / 2) / lScale);
}

bool VsArrowKeyHeld()
{
    for (int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
        if (GetKeyState(vk) < 0)
            return true;
    }
    return false;
}

// One step toward the rest: an eighth of the whole, at least the line size, never past the rest.
LONG VsStep(LONG lWhole, LONG lRest, LONG lLineSize)
{
    if (lRest == 0)
        return 0;
    const LONG lStep = std::max(std::abs(lWhole) / kVsSteps, lLineSize);
    return lRest > 0 ? std::min(lStep, lRest) : -std::min(lStep, -lRest);
}

bool VsPageView(const VIEWSTATE& view)
{
    return (view.wViewMode & 0x03) == kVwViewPage;
}

}  // namespace

std::vector<POINT> VwSmoothScrollPlan(LONG dx, LONG dy, LONG lLineSize, bool fStepped)
{
    std::vector<POINT> steps;
    LONG restX = dx;
    LONG restY = dy;
    if (fStepped) {
        lLineSize = std::max<LONG>(1, lLineSize);
        for (int i = 0; i < kVsSteps && (restX != 0 || restY != 0); ++i) {
            const LONG sx = VsStep(dx, restX, lLineSize);
            const LONG sy = VsStep(dy, restY, lLineSize);
            steps.push_back(POINT{sx, sy});
            restX -= sx;
            restY -= sy;
        }
    }
    if (restX != 0 || restY != 0)
        steps.push_back(POINT{restX, restY});
    return steps;
}

void VwSmoothScroll(VIEWSTATE* pView, LONG dx, LONG dy)
{
    if (pView == nullptr)
        return;
    EngScrollClamp(*pView, &dx, &dy);
    if (dx == 0 && dy == 0)
        return;
    for (const POINT& step : VwSmoothScrollPlan(dx, dy, pView->lLineSize, VsArrowKeyHeld()))
        (void)EngScrollViewBy(pView, step.x, step.y);
    if (pView->hWnd != nullptr)
        UpdateWindow(pView->hWnd);
}

void VwPlaceCaret(LONG x, LONG y, LONG lHeight)
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || g_eng.cRefreshDepth > 0 || g_eng.dwObjectEdits != 0)
        return;
    if (y < pView->lTopPos || y + lHeight > pView->lTopPos + pView->lVisibleHeight) {
        LONG dx = 0;
        LONG dy = 0;
        VwScrollDelta(*pView, x, y, 1, lHeight, kVwScrollAuto, &dx, &dy);
        // Across a document wider than the window the line comes in at the horizontal position
        // that shows it and the caret, as the horizontal caret scrolling places it.
        if (pView->lDocWidth > pView->lVisibleWidth && (pView->bPosFlags & kVwPosFixed) == 0)
            dx = VwCaretScrollX(FmtLineIndex()) - pView->lLeftPos;
        if (dx != 0 || dy != 0)
            VwSmoothScroll(pView, dx, dy);
    }
    pView->lCaretX = x;
    pView->lCaretY = y;
    if (pView->hWnd == nullptr)
        return;
    const LONG px = VsPixels(x - pView->lLeftPos, VsScale(pView->scaleH));
    const LONG py = VsPixels(y - pView->lTopPos, VsScale(pView->scaleV));
    if (pView->dwCaretHeight != static_cast<DWORD>(lHeight)) {
        CreateCaret(pView->hWnd, nullptr, 1, std::max<LONG>(1, VsPixels(lHeight, VsScale(pView->scaleV))));
        pView->dwCaretHeight = static_cast<DWORD>(lHeight);
    }
    SetCaretPos(px, py);
    const HIMC hImc = ImmGetContext(pView->hWnd);
    if (hImc != nullptr) {
        COMPOSITIONFORM cf{};
        cf.dwStyle = CFS_POINT;
        cf.ptCurrentPos = POINT{px, py};
        ImmSetCompositionWindow(hImc, &cf);
        ImmReleaseContext(pView->hWnd, hImc);
    }
}

void VwScrollCaretIntoView(BOOL fOnlyWhenHidden)
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || (g_dsp.bSubDocScroll & kEngSubScrollResync) != 0)
        return;
    const BYTE hMark = EngMarkHere();
    const bool fPage = VsPageView(*pView);
    // The caret with a margin on each side; while a selection is shown, the span from its
    // anchor to the caret.
    LONG xFrom = g_fmt.xCaret;
    LONG xTo = g_fmt.xCaret;
    if (g_eng.doc.wSelection != 0 && g_eng.doc.fHighlightOff == 0) {
        xFrom = std::min<LONG>(xFrom, g_eng.doc.selAnchor.x);
        xTo = std::max<LONG>(xTo, g_eng.doc.selAnchor.x);
    }
    const LONG x = xFrom - g_fmt.lCaretMargin;
    const LONG cx = xTo - xFrom + 2 * g_fmt.lCaretMargin + 1;
    LONG top = 0;
    LONG cy = 0;
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    const DWORD iLine = FmtLineIndex();
    if (pLines->cbRecord >= sizeof(DSPLINE)) {
        if (const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, iLine))) {
            top = fPage ? pLine->topPage : pLine->topNormal;
            cy = fPage ? pLine->heightPage : pLine->heightNormal;
            DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
            const auto* pPage = pPages->cbRecord >= sizeof(DSPPAGE)
                                    ? static_cast<const DSPPAGE*>(DAMlock(pPages, pLine->page)) : nullptr;
            if (pPage != nullptr) {
                top += static_cast<LONG>(fPage ? pPage->absTopPage : pPage->absTopNormal);
                // A page view centres narrow pages: their lines stand lower by the offset.
                if (fPage)
                    top += FmtCenterOffset(*pPage);
            }
        }
    }
    const bool fVisible = x >= pView->lLeftPos && x + cx <= pView->lLeftPos + pView->lVisibleWidth &&
                          top >= pView->lTopPos && top + cy <= pView->lTopPos + pView->lVisibleHeight;
    if (!(fOnlyWhenHidden && fPage && fVisible)) {
        (void)VwSyncScrollToLine();
        VwScrollRectIntoView(pView, x, top, cx, cy, kVwScrollBottom);
    }
    EngMarkReturn(hMark);
}
