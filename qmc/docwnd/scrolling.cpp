// scrolling.cpp: the screen view operations that touch the window (slots 2, 3, 4, 9 and 10),
// VwFlushPendingRedraw and the box frame's show and hide.
#include "display/dspseams.h"
#include "display/screen/clip.h"
#include "docwnd/internal.h"
#include "docwnd/invalidate.h"
#include "docwnd/facingpages.h"
#include "docwnd/ime.h"
#include "docwnd/inputseams.h"
#include "docwnd/screen.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "frame/drawcaret.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/panelayout.h"
#include "platform/win/caret.h"
#include "platform/win/clock.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kVwMsgStylesScrollBars = 0x817;
constexpr int kVwBoxStrip = 11;
constexpr WORD kVwRedrawStop = 0x80;

bool VwHasWindow(const VIEWSTATE* view)
{
    return view != nullptr && view->hWnd != nullptr && view->hWnd != kVwReducedWindow &&
           IsWindow(view->hWnd);
}

// The frame's record of the view's window.
const DOCWNDINFO* VwInfoOf(const VIEWSTATE* view)
{
    return VwHasWindow(view) ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, view->hWnd) : nullptr;
}

bool VwShowsFacingPages(const VIEWSTATE* view)
{
    const DOCWNDINFO* pInfo = VwInfoOf(view);
    return pInfo != nullptr && pInfo->facingPages != nullptr;
}

// The scroll bar control of a bar window: the vertical bar keeps it in word 0 of its pane
// record, the horizontal bar as its user data (the frame's children make them so).
HWND VwBarControl(HWND hBarWnd, bool bVertical)
{
    if (hBarWnd == nullptr || !IsWindow(hBarWnd))
        return nullptr;
    const HWND hControl = bVertical ? EngCallHook(g_wndUpHooks.pfnPaneScrollBar, nullptr, hBarWnd)
                                    : reinterpret_cast<HWND>(GetWindowLongPtrA(hBarWnd, GWLP_USERDATA));
    return hControl != nullptr && IsWindow(hControl) ? hControl : nullptr;
}

void VwSetBar(HWND hBar, LONG lMax, LONG lPage, LONG lPos)
{
    if (hBar == nullptr)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = static_cast<int>(lMax);
    si.nPage = static_cast<UINT>(std::max(LONG{0}, lPage));
    si.nPos = static_cast<int>(lPos);
    SetScrollInfo(hBar, SB_CTL, &si, TRUE);
}

// Marks the window for its repaint while windows are locked: the lock's end draws it whole.
// A window the lock did not freeze is drawn now, as it would otherwise keep its old picture.
bool VwMarkIfLocked(HWND hWnd)
{
    return g_vwWnd.cWindowLock != 0 && EngCallHook(g_wndUpHooks.pfnFreezeMarkRepaint, FALSE, hWnd) != FALSE;
}

}  // namespace

void VwInvalidateDocRect(VIEWSTATE* view, LONG x, LONG y, LONG width, LONG height)
{
    if (!VwHasWindow(view) || VwMarkIfLocked(view->hWnd))
        return;
    if (width == 0 || height == 0) {
        InvalidateRect(view->hWnd, nullptr, FALSE);
        return;
    }
    RECT rc{};
    rc.left = FrmScaleX(view, x - view->lLeftPos);
    rc.top = FrmScaleY(view, y - FrmGetPaneLayout(view));
    rc.right = rc.left + FrmScaleX(view, width);
    rc.bottom = rc.top + FrmScaleY(view, height);
    InvalidateRect(view->hWnd, &rc, FALSE);
}

// Slot 4: invalidates the pixels of a document rectangle (0 width or height: the whole window).
int VwScrRedrawArea(VIEWSTATE* view, LONG x, LONG y, LONG width, LONG height)
{
    VwInvalidateDocRect(view, x, y, width, height);
    return 0;
}

// Slot 2: pulls a horizontal scroll past the document's end back, sets both bars and moves the
// input method's window to the caret.
int VwScrUpdateScrollBars(VIEWSTATE* view)
{
    if (!VwHasWindow(view))
        return 0;
    if (view->wKind == kVwKindStyles) {
        SendMessageA(GetParent(GetParent(view->hWnd)), kVwMsgStylesScrollBars, 0, 0);
        return 0;
    }
    if ((g_eng.redraw.flags & kVwRedrawStop) == 0 && view->lLeftPos > 0) {
        const LONG lDocWidth = VwPixelsToDocX(view, static_cast<LONG>(VwDocToPixelsX(view, view->lDocWidth)));
        if (view->lLeftPos + view->lVisibleWidth > lDocWidth) {
            view->lLeftPos = view->lDocWidth > view->lVisibleWidth ? view->lDocWidth - view->lVisibleWidth : 0;
            view->ops->RedrawArea(view, 0, 0, 0, 0);
            view->ops->PlaceCaret(view, view->lCaretX, view->lCaretY, view->dwCaretPlacement);
            if (g_vwWnd.cWindowLock == 0)
                UpdateWindow(view->hWnd);
        }
    }
    const DOCWNDINFO* pInfo = VwInfoOf(view);
    if (pInfo != nullptr && pInfo->facingPages == nullptr) {
        VwSetBar(VwBarControl(pInfo->hBar, false), view->lDocWidth, view->lVisibleWidth, view->lLeftPos);
        VwSetBar(VwBarControl(pInfo->vBar, true), view->lDocHeight, view->lVisibleHeight,
                 std::max(LONG{0}, FrmGetPaneLayout(view)));
    }
    // The input method's window follows the caret that the scroll moved.
    VwRepositionImeWindows();
    return 0;
}

// Slot 3: scrolls the view by whole pixels and moves the window's pixels with it.
int VwScrScrollView(VIEWSTATE* view, LONG dx, LONG dy)
{
    if (view == nullptr)
        return 0;
    if (g_vwWnd.fLogicalScroll) {
        view->lLeftPos = std::max(LONG{0}, view->lLeftPos + VwPixelsToDocX(view, FrmScaleX(view, dx)));
        view->lTopPos = std::max(LONG{0}, view->lTopPos + VwPixelsToDocY(view, FrmScaleY(view, dy)));
        return 0;
    }
    if (!VwHasWindow(view) || IsIconic(view->hWnd) || !IsWindowVisible(view->hWnd))
        return 0;
    if ((dx == 0 && dy == 0) || (view->wKind == kVwKindPlain && VwShowsFacingPages(view)))
        return 0;
    const LONG lPx = static_cast<LONG>(VwDocToPixelsX(view, static_cast<DWORD>(std::labs(dx))));
    const LONG lPy = static_cast<LONG>(VwDocToPixelsY(view, static_cast<DWORD>(std::labs(dy))));
    if (lPx == 0 && lPy == 0)
        return 0;
    const LONG lOldLeft = view->lLeftPos;
    const LONG lOldTop = view->lTopPos;
    view->lLeftPos = std::max(LONG{0}, lOldLeft + (dx < 0 ? -1 : 1) * VwPixelsToDocX(view, lPx));
    view->lTopPos = std::max(LONG{0}, lOldTop + (dy < 0 ? -1 : 1) * VwPixelsToDocY(view, lPy));
    const int nPx = static_cast<int>(FrmScaleX(view, view->lLeftPos - lOldLeft));
    const int nPy = static_cast<int>(FrmScaleY(view, view->lTopPos - lOldTop));
    if (view->wKind != kVwKindReduced) {
        VwShadowCursorRequest(kVwShadowHide);
        EngCallHook(g_wndUpHooks.pfnRulerScrollTo, view->hWnd, /*lOrigin=*/LONG(-1));
    }
    if (view->wKind == kVwKindReduced) {
        InvalidateRect(view->hWnd, nullptr, FALSE);
        return 0;
    }
    RECT rcClient{};
    GetClientRect(view->hWnd, &rcClient);
    if (!VwMarkIfLocked(view->hWnd)) {
        if (std::abs(nPx) < rcClient.right && std::abs(nPy) < rcClient.bottom)
            ScrollWindowEx(view->hWnd, -nPx, -nPy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        else
            InvalidateRect(view->hWnd, nullptr, FALSE);
    }
    // The document's controls move opposite to the scroll.
    if (g_engHooks.pfnScrollControls != nullptr)
        g_engHooks.pfnScrollControls(view, view->lLeftPos - lOldLeft, view->lTopPos - lOldTop);
    EngCallHook(g_wndUpHooks.pfnGfxScrollDragFeedback, view->hWnd, nPx, nPy);
    EngCallHook(g_wndUpHooks.pfnGfxDrawPendingHandles);
    if (g_vwWnd.cWindowLock == 0 && g_eng.cRefreshHold == 0)
        UpdateWindow(view->hWnd);
    const DOCWNDINFO* pInfo = VwInfoOf(view);
    if (pInfo != nullptr)
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, pInfo->frameWnd);
    // The scroll bars' thumbs follow the view to where it stands now.
    (void)VwScrUpdateScrollBars(view);
    view->ops->PlaceCaret(view, view->lCaretX, view->lCaretY, view->dwCaretPlacement);
    return 0;
}

// Slot 9: the window's DC becomes the current DC and the view the drawing view; a shown caret
// is taken away for the drawing. A view drawn with panes (every kind but the equation editor's
// display and the reduced view) brings the frame's split-pane record in line with it first and
// the engine's pane document up to date after; a reduced view draws into the DC its owner gave
// it, saved for the drawing, with the pending clip region selected.
int VwScrBeginDraw(VIEWSTATE* view)
{
    if (view == nullptr)
        return 0;
    const bool fPanes = view->wKind != kVwKindEquDisplay && view->wKind != kVwKindReduced;
    if (VwHasWindow(view)) {
        if (fPanes) {
            const DOCWNDINFO* pInfo = VwInfoOf(view);
            if (pInfo != nullptr && pInfo->facingPages != nullptr)
                VwSyncPaneRecord(pInfo->facingPages, view, TRUE);
        }
        g_vwWnd.hdcCurrent = GetDC(view->hWnd);
        view->hdc = g_vwWnd.hdcCurrent;
    } else if (view->wKind == kVwKindReduced && view->hdc != nullptr) {
        g_vwWnd.hdcCurrent = view->hdc;
    }
    g_vw.pDrawView = view;
    if (view->ops != nullptr)
        view->ops->MarkPartialDraw();
    if (g_vwWnd.fCaretExists && VwHasWindow(view) && view->wCaretHide == 0 && GetFocus() == view->hWnd) {
        HideCaret(view->hWnd);
        g_vwWnd.bDrawCaret = kVwDrawCaretHidden;
        g_vwWnd.dwDrawTick = GetTickCount();
        g_vwWnd.uDrawBlink = GetCaretBlinkTime();
    }
    if (view->wKind == kVwKindPlain)
        VwShadowCursorRequest(kVwShadowSuspend);
    if (fPanes)
        EngCallHook(g_wndUpHooks.pfnFrmSyncPaneDocument, TRUE);
    if (view->wKind == kVwKindReduced && view->hdc != nullptr) {
        // The clip stack starts from this DC, which holds the pending region for the drawing.
        SaveDC(view->hdc);
        DspScreenForgetClip();
        if (g_vwWnd.hPendingClip != nullptr) {
            SelectClipRgn(view->hdc, g_vwWnd.hPendingClip);
            DeleteObject(g_vwWnd.hPendingClip);
            g_vwWnd.hPendingClip = nullptr;
        }
    }
    return 0;
}

// Slot 10: releases the DC (a reduced view's own is restored instead), shows the caret the
// drawing took away and repaints what a paint asked for while the drawing ran.
int VwScrEndDraw()
{
    VIEWSTATE* view = g_vw.pDrawView;
    if (view == nullptr)
        return 0;
    if (view->wKind != kVwKindReduced)
        EngCallHook(g_wndUpHooks.pfnGfxDrawPendingHandles);
    else if (view->hdc != nullptr)
        RestoreDC(view->hdc, -1);
    if (view->ops != nullptr)
        view->ops->ClearPartialDraw();
    if (VwHasWindow(view)) {
        if (g_vwWnd.hdcCurrent != nullptr)
            ReleaseDC(view->hWnd, g_vwWnd.hdcCurrent);
        FrmShowPendingCaret();
        if (g_vwWnd.hPaintLater == view->hWnd) {
            InvalidateRect(view->hWnd, &g_vwWnd.rcPaintLater, FALSE);
            g_vwWnd.hPaintLater = nullptr;
        }
    }
    // A clip region no drawing took goes with the drawing that ends.
    if (g_vwWnd.hPendingClip != nullptr) {
        DeleteObject(g_vwWnd.hPendingClip);
        g_vwWnd.hPendingClip = nullptr;
    }
    view->hdc = nullptr;
    g_vwWnd.hdcCurrent = nullptr;
    g_vwWnd.bDrawCaret = 0;
    g_vw.pDrawView = nullptr;
    return 0;
}

void VwFillDocWndScreenOps(VIEWOPS* pOps)
{
    pOps->UpdateScrollBars = VwScrUpdateScrollBars;
    pOps->ScrollView = VwScrScrollView;
    pOps->RedrawArea = VwScrRedrawArea;
    pOps->PlaceCaret = VwScrPlaceCaret;
    pOps->ShowCaret = VwScrShowCaret;
    pOps->HideCaret = VwHideCaret;
    pOps->BeginDraw = VwScrBeginDraw;
    pOps->EndDraw = VwScrEndDraw;
    pOps->ActivateFrame = VwScrActivateFrame;
}

int VwFlushPendingRedraw()
{
    int nResult = 0;
    if (VwShadowCursorMode()) {
        VwShadowCursorStop();
        if (g_eng.redraw.flags != 0 && g_vw.pDrawView == nullptr) {
            DspUpdateDisplay();
            nResult = 1;
        }
        if (g_vwWnd.hCurWnd != nullptr && IsWindow(g_vwWnd.hCurWnd))
            UpdateWindow(g_vwWnd.hCurWnd);
    }
    if (g_eng.cRefreshHold > 0)
        --g_eng.cRefreshHold;
    return nResult;
}

void VwHideBoxFrame()
{
    ++g_vwWnd.cBoxHide;
}

int VwShowBoxFrame()
{
    if (g_vwWnd.cBoxHide > 0)
        --g_vwWnd.cBoxHide;
    if (g_vwWnd.cBoxHide > 0)
        return 0;
    EngCallHook(g_wndUpHooks.pfnGfxRedrawBoxFrame);
    if ((g_vwWnd.wBoxRedraw & (kVwBoxErasePending | kVwBoxRedrawOnPaint)) != 0) {
        MSG msg{};
        const HWND hWnd = g_vwWnd.hBoxWnd;
        if (hWnd != nullptr && PeekMessageA(&msg, hWnd, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
            g_vwWnd.wBoxRedraw |= kVwBoxRedrawOnPaint;
            const RECT& r = g_vwWnd.rcBox;
            const RECT aStrips[4] = {{r.left, r.top, r.right, r.top + kVwBoxStrip},
                                     {r.left, r.bottom - kVwBoxStrip, r.right, r.bottom},
                                     {r.left, r.top, r.left + kVwBoxStrip, r.bottom},
                                     {r.right - kVwBoxStrip, r.top, r.right, r.bottom}};
            for (const RECT& rc : aStrips)
                InvalidateRect(hWnd, &rc, TRUE);
        } else {
            EngCallHook(g_wndUpHooks.pfnGfxDrawBoxHandles);
        }
    }
    g_vwWnd.wBoxRedraw &= static_cast<WORD>(~kVwBoxErasePending);
    return 1;
}

void VwRepositionImeWindows()
{
    // Mode 0 keeps the style the input method has and moves the window to the caret.
    constexpr int kImeKeepStyle = 0;
    if (g_pAppIme == nullptr)
        return;
    g_pAppIme->MoveCompositionWindow(nullptr, kImeKeepStyle);
    // The candidate list of an inline composition is the program's to place.
    if ((g_vwWnd.dwImeState & kVwImeCandidates) != 0 && VwImeInline())
        g_pAppIme->MoveCandidateWindow(nullptr);
}
