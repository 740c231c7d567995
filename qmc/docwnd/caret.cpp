// caret.cpp: the screen view operations of the caret (slots 5, 7 and 8, the last also called
// directly as VwHideCaret), the caret's reset and VwShowCaret.
#include "docwnd/balloons.h"
#include "docwnd/internal.h"
#include "docwnd/comments.h"
#include "docwnd/cursors.h"
#include "docwnd/facingpages.h"
#include "docwnd/inputseams.h"
#include "docwnd/screen.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "docwnd/wndstate.h"
#include "frame/panelayout.h"
#include "platform/win/caret.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kVwCaretWidth = 2;

// The caret may not change while the preview applies a change, nor while the shadow cursor runs
// and keeps it away (the window does not let the caret show beside the shadow, or the pointer is
// over white space, where a click would type).
bool VwCaretFrozen()
{
    if (EngCallHook(g_wndUpHooks.pfnFrmPreviewActive, FALSE) && (g_vwWnd.dwFlags & kVwWndLivePreview) != 0)
        return true;
    return VwShadowCursorMode() && ((g_vwWnd.dwFlags & kVwWndShadowCaret) == 0 ||
                                    (g_vwCursor.dwClickTypeState & kVwClickTypeNoCaret) != 0);
}

// A slanted caret: a white line 2 pixels wide from the baseline corner, leaning by the angle.
HBITMAP VwMakeSlantCaret(int nHeight, int nAngle)
{
    const double dRad = nAngle * std::numbers::pi / 180.0;
    const int cx = nHeight + kVwCaretWidth;
    HDC hdcMem = CreateCompatibleDC(nullptr);
    if (hdcMem == nullptr)
        return nullptr;
    HBITMAP hbm = CreateCompatibleBitmap(hdcMem, cx, nHeight);
    if (hbm == nullptr) {
        DeleteDC(hdcMem);
        return nullptr;
    }
    const HGDIOBJ hOldBm = SelectObject(hdcMem, hbm);
    RECT rc{0, 0, cx, nHeight};
    FillRect(hdcMem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HPEN hPen = CreatePen(PS_SOLID, kVwCaretWidth, RGB(255, 255, 255));
    const HGDIOBJ hOldPen = SelectObject(hdcMem, hPen);
    const int h = nHeight;
    const int dx = static_cast<int>(std::lround(h * std::cos(dRad)));
    const int dy = static_cast<int>(std::lround(h * std::sin(dRad)));
    if (nAngle <= 90) {
        MoveToEx(hdcMem, 0, h, nullptr);
        LineTo(hdcMem, nAngle < 45 ? h : dx, h - dy);
    } else {
        MoveToEx(hdcMem, 1 - dx, h, nullptr);
        LineTo(hdcMem, 1, h - dy);
    }
    SelectObject(hdcMem, hOldPen);
    DeleteObject(hPen);
    SelectObject(hdcMem, hOldBm);
    DeleteDC(hdcMem);
    return hbm;
}

}  // namespace

// Slot 5: the caret of the view's window, made anew when its slant or height changed.
int VwScrPlaceCaret(VIEWSTATE* view, LONG x, LONG y, DWORD placement)
{
    if (view == nullptr || g_vwWnd.fNoCaret)
        return view != nullptr ? static_cast<int>(view->dwCaretPlacement) : 0;
    if (VwCaretFrozen())
        return static_cast<int>(view->dwCaretPlacement);
    // In two-page view a caret off the pages shown brings up the pair that holds it.
    if (view->wKind == kVwKindPlain && view->hWnd != nullptr && view->hWnd != kVwReducedWindow)
        VwFacingCaretMoved(view, y);
    const HWND hWnd = view->hWnd;
    if (hWnd == nullptr || hWnd == kVwReducedWindow || GetFocus() != hWnd) {
        view->lCaretX = x;
        view->lCaretY = y;
        view->dwCaretPlacement = placement;
        return static_cast<int>(placement);
    }
    const int nHeight = static_cast<int>(VwDocToPixelsY(view, LOWORD(placement)));
    const int nAngle = static_cast<int>((placement >> 16) & 0xFFF);
    bool fMade = false;
    if (nAngle != g_vwWnd.nCaretAngle || view->dwCaretHeight == 0 ||
        (nAngle == 0 && view->dwCaretHeight != static_cast<DWORD>(nHeight))) {
        HBITMAP hbm = nullptr;
        if (nAngle != 0)
            hbm = VwMakeSlantCaret(nHeight, nAngle);
        if (nAngle == 0 || hbm != nullptr) {
            if (CreateCaret(hWnd, hbm, kVwCaretWidth, nHeight)) {
                if (g_vwWnd.hbmCaret != nullptr)
                    DeleteObject(g_vwWnd.hbmCaret);
                g_vwWnd.hbmCaret = hbm;
                g_vwWnd.nCaretAngle = nAngle;
                g_vwWnd.fCaretExists = TRUE;
                view->dwCaretHeight = static_cast<DWORD>(nHeight);
                view->nCaretSlant = static_cast<SHORT>(nAngle);
                fMade = true;
            } else if (hbm != nullptr) {
                DeleteObject(hbm);
            }
        }
    }
    SetCaretPos(FrmScaleX(view, VwGetLeftOrigin(view) + x), FrmScaleY(view, y - FrmGetPaneLayout(view)));
    if (fMade && g_vwWnd.fCaretExists && static_cast<SHORT>(view->wCaretHide) < 1)
        ShowCaret(hWnd);
    view->lCaretX = x;
    view->lCaretY = y;
    view->dwCaretPlacement = placement;
    return static_cast<int>(placement);
}

// Slot 7: lowers the hide count; the caret shows when it reaches 0.
int VwScrShowCaret(VIEWSTATE* view)
{
    if (view == nullptr || VwCaretFrozen())
        return 0;
    if (view->wCaretHide > 0)
        --view->wCaretHide;
    if (view->wCaretHide > 0)
        return 0;
    if (view->hWnd != nullptr && GetFocus() == view->hWnd && g_vwWnd.fCaretExists)
        ShowCaret(view->hWnd);
    return 0;
}

// Slot 8: raises the hide count; the caret hides at the first hide.
int VwHideCaret(VIEWSTATE* view)
{
    if (view == nullptr || VwCaretFrozen())
        return 0;
    const bool fFirst = view->wCaretHide == 0;
    ++view->wCaretHide;
    if (fFirst && g_vwWnd.fCaretExists && view->hWnd != nullptr)
        HideCaret(view->hWnd);
    return 0;
}

void AppCaretShowHide(VIEWSTATE* pView)
{
    if (pView == nullptr || pView->hWnd == nullptr)
        return;
    const int nCount = static_cast<SHORT>(pView->wCaretHide);
    const int cShows = nCount < 0 ? nCount + 3 : 3;
    for (int i = 0; i < cShows; ++i)
        ShowCaret(pView->hWnd);
    const BOOL fExisted = g_vwWnd.fCaretExists;
    g_vwWnd.fCaretExists = TRUE;
    pView->wCaretHide = 1;
    HideCaret(pView->hWnd);
    g_vwWnd.fCaretExists = fExisted;
}

void VwShowCaret(int nKeepBalloons)
{
    const HWND hTab = EngCallHook(g_wndUpHooks.pfnFrmFloatingTabRow, nullptr);
    if (hTab != nullptr) {
        const HWND hFocus = GetFocus();
        if (hFocus != nullptr && (hFocus == hTab || GetParent(hFocus) == hTab))
            return;
    }
    if ((g_vwWnd.dwFlags & kVwWndObjectBalloon) != 0) {
        VwCloseObjectBalloon();
        g_vwWnd.dwFlags &= ~kVwWndObjectBalloon;
        g_vwWnd.wBoxRedraw |= kVwBoxErasePending;
        VwShowBoxFrame();
    } else {
        nKeepBalloons = 0;
    }
    VIEWSTATE* pView = VwActiveView();
    if (nKeepBalloons == 0 && (g_vwWnd.dwFlags & kVwWndBalloons) != 0) {
        VwRemoveBalloons();
        if (pView != nullptr) {
            ShowCaret(pView->hWnd);
            if (pView->wCaretHide > 0)
                --pView->wCaretHide;
        }
        g_vwWnd.dwFlags &= ~kVwWndBalloons;
        g_vwWnd.wBoxRedraw |= kVwBoxErasePending;
        VwShowBoxFrame();
        return;
    }
    if (pView != nullptr) {
        ShowCaret(pView->hWnd);
        if (pView->wCaretHide > 0)
            --pView->wCaretHide;
    }
}
