// selectat.cpp: FrmSelectAt and FrmDragAutoScroll.
#include "frame/selectat.h"

#include "cmdnumbers.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "docwnd/mouse.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/scrollby.h"
#include "dialogs/21/dlgseams.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

namespace {

// Guideline kinds that move across the page (vertical lines): their drag scrolls horizontally.
constexpr WORD kGuideKindsHorizontalScroll = 0xE7;

// The most a drag scrolls in one step, document units.
constexpr LONG kFrmAutoScrollStep = 200;

// One axis of the view as the drag sees it: the pointer p relative to the view's origin, the
// origin o, the visible extent v, the document's extent D and the scale pair's divisor d.
struct FRMSCROLLAXIS {
    LONG p, o, v, D, d;
};

// The axis asks for scrolling unless the pointer lies before the view with the view at the
// document's start, or past it with the view at the document's end (a divisor's slack allowed).
bool FrmAxisAsks(const FRMSCROLLAXIS& a)
{
    const bool bStartHolds = a.p >= 0 || a.o == 0;
    const bool bEndHolds = a.p <= a.v + a.d || a.o + a.v + a.d >= a.D;
    return !(bStartHolds && bEndHolds);
}

// The step toward the pointer: back at most 200 units, none inside the visible part, forward by
// how far it lies past the visible part, at most 200 units.
LONG FrmAxisAmount(const FRMSCROLLAXIS& a)
{
    if (a.p < 0)
        return a.p > -kFrmAutoScrollStep ? a.p : -kFrmAutoScrollStep;
    if (a.p <= a.v - 1)
        return 0;
    if (a.p <= a.v + kFrmAutoScrollStep)
        return a.p - a.v;
    return kFrmAutoScrollStep;
}

}  // namespace

namespace {

// The selection token of FrmSelectAt.
int FrmSendSelectOn(int nMode, DWORD dwPacked, BOOL fTable)
{
    if (fTable)
        return TokSendIntegers(kCmdTableSelectOn, {nMode});
    LONG x = 0;
    LONG y = 0;
    if (dwPacked == kFrmNoPoint || !VwPointCells(dwPacked, &x, &y))
        return TokSendIntegers(kCmdSelectOn, {nMode});
    return TokSendIntegers(kCmdSelectOn, {nMode, x, y});
}

}  // namespace

int FrmSelectAt(int nMode, DWORD dwPacked, BOOL fTable)
{
    // Ending the old selection asks for a refresh of the command interface, which lifts its
    // suppression: whoever suppressed it gets it back as it was.
    const BOOL fSuppressed = g_appIdleRequests.fUiRefreshSuppressed;
    g_appIdleRequests.fUiRefreshSuppressed = FALSE;
    FrmEndSelection();
    const int nResult = FrmSendSelectOn(nMode, dwPacked, fTable);
    (void)DftApplyStateOf(FrmCurDocWnd(), kDftStateSelStarted);
    g_appIdleRequests.fUiRefreshSuppressed = fSuppressed;
    return nResult;
}

BOOL FrmDragAutoScroll(HWND hWnd, UINT uKeys, DWORD dwPacked, LONG lOffsetX, LONG lOffsetY)
{
    if (FrmDocWndIsSpecial())
        return FALSE;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->facingPages != nullptr)
        return FALSE;
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return FALSE;
    // A guideline drag counts only the axis across its guideline.
    bool bHorizontal = true;
    bool bVertical = true;
    if ((g_vwMouse.buttonFlags & kVwBtnGuideDrag) != 0) {
        bHorizontal = (g_vwMouse.dragKind & kGuideKindsHorizontalScroll) != 0;
        bVertical = !bHorizontal;
    }
    const FRMSCROLLAXIS x{lOffsetX, pView->lLeftPos, pView->lVisibleWidth, pView->lDocWidth,
                          pView->scaleH.wDen != 0 ? LONG(pView->scaleH.wDen) : 1};
    const FRMSCROLLAXIS y{lOffsetY, pView->lTopPos, pView->lVisibleHeight, pView->lDocHeight,
                          pView->scaleV.wDen != 0 ? LONG(pView->scaleV.wDen) : 1};
    if (!(bHorizontal && FrmAxisAsks(x)) && !(bVertical && FrmAxisAsks(y)))
        return FALSE;
    // The ruler's margin guide is an inverted line over the pane: the scroll would carry it
    // along, so the drag tip goes and the guide lines are erased first (the drag's next move
    // draws them again at their place).
    const FRMRULERFRAME* pRuler = pInfo != nullptr && pInfo->rulerFrame != nullptr ? FrmRulerFrameInfo(pInfo->rulerFrame)
                                                                                    : nullptr;
    if (pRuler != nullptr && pRuler->fMarginGuide != 0) {
        (void)FrmHideDragTipOverGuide(TRUE, 0);
        (void)FrmEraseGuideLines(hWnd, /*fRulerSide=*/FALSE);
    }
    // Every chosen axis moves once one of them asks.
    const LONG dx = bHorizontal ? FrmAxisAmount(x) : 0;
    const LONG dy = bVertical ? FrmAxisAmount(y) : 0;
    if (!EngScrollViewBy(pView, dx, dy))
        return FALSE;
    // The reposted move runs the drag again, so it keeps scrolling while the pointer stays out;
    // not under a modal state, and not when a mouse message would do the same or an OLE drop has
    // its own loop.
    if (g_nDlgModalDepth > 0 || (g_vwMouse.buttonFlags & kVwBtnOleDrop) != 0)
        return TRUE;
    MSG msg{};
    if (PeekMessageA(&msg, hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE))
        return TRUE;
    PostMessageA(hWnd, WM_MOUSEMOVE, uKeys, LPARAM(dwPacked));
    return TRUE;
}
