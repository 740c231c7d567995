// wnddefproc.cpp: DefWindowProc, what a window does with the messages its own procedure
// leaves alone.
#include "platform/win/msgqueue.h"
#include "platform/win/controls/internal.h"
#include "platform/win/cursor.h"
#include "platform/win/imm.h"
#include "platform/win/menuobj.h"
#include "platform/win/ncloop.h"
#include "platform/win/rect.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The hit-test code of a screen point for a window's frame parts.
LRESULT WndHitTest(HWND hWnd, POINT pt)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr)
        return HTNOWHERE;
    const POINT oWin = WndWindowOriginLocked(*p);
    const RECT rcWin{oWin.x, oWin.y, oWin.x + (p->rcWindow.right - p->rcWindow.left),
                     oWin.y + (p->rcWindow.bottom - p->rcWindow.top)};
    if (!PtInRect(&rcWin, pt))
        return HTNOWHERE;
    const POINT oCli = WndClientOriginLocked(*p);
    const RECT rcCli{oCli.x, oCli.y, oCli.x + (p->rcClient.right - p->rcClient.left),
                     oCli.y + (p->rcClient.bottom - p->rcClient.top)};
    if (PtInRect(&rcCli, pt))
        return HTCLIENT;
    if ((p->dwStyle & WS_MINIMIZE) != 0) {
        // A minimised framed child is all caption; its boxes sit at the caption's ends.
        const RECT rcCap = WndMinimizedCaptionRect(p->dwStyle, rcWin.right - rcWin.left, rcWin.bottom - rcWin.top);
        if (IsRectEmpty(&rcCap) || (p->dwStyle & WS_SYSMENU) == 0)
            return HTCAPTION;
        const int x = pt.x - rcWin.left;
        const int y = pt.y - rcWin.top;
        const int nBox = rcCap.bottom - rcCap.top;
        if (y < rcCap.top || y >= rcCap.bottom || x < rcCap.left || x >= rcCap.right)
            return HTCAPTION;
        if (x < rcCap.left + nBox)
            return HTSYSMENU;
        int xRight = rcCap.right - nBox;
        if (x >= xRight)
            return HTCLOSE;
        if ((p->dwStyle & WS_MAXIMIZEBOX) != 0) {
            xRight -= nBox;
            if (x >= xRight)
                return HTMAXBUTTON;
        }
        if ((p->dwStyle & WS_MINIMIZEBOX) != 0 && x >= xRight - nBox)
            return HTMINBUTTON;
        return HTCAPTION;
    }
    // The sizing frame: corners take a caption's height along each edge.
    if ((p->dwStyle & WS_THICKFRAME) != 0) {
        const int nFrame = WndMetric(kWmFrame);
        const int nCorner = WndMetric(kWmCaption);
        const bool bLeft = pt.x < rcWin.left + nFrame;
        const bool bRight = pt.x >= rcWin.right - nFrame;
        const bool bTop = pt.y < rcWin.top + nFrame;
        const bool bBottom = pt.y >= rcWin.bottom - nFrame;
        if (bLeft || bRight || bTop || bBottom) {
            const bool bNearLeft = pt.x < rcWin.left + nCorner;
            const bool bNearRight = pt.x >= rcWin.right - nCorner;
            const bool bNearTop = pt.y < rcWin.top + nCorner;
            const bool bNearBottom = pt.y >= rcWin.bottom - nCorner;
            if ((bTop && bNearLeft) || (bLeft && bNearTop))
                return HTTOPLEFT;
            if ((bTop && bNearRight) || (bRight && bNearTop))
                return HTTOPRIGHT;
            if ((bBottom && bNearLeft) || (bLeft && bNearBottom))
                return HTBOTTOMLEFT;
            if ((bBottom && bNearRight) || (bRight && bNearBottom))
                return HTBOTTOMRIGHT;
            if (bLeft)
                return HTLEFT;
            if (bRight)
                return HTRIGHT;
            return bTop ? HTTOP : HTBOTTOM;
        }
    }
    const RECT in = WndNonClientInsets(p->dwStyle & ~WS_CAPTION, p->dwExStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE),
                                       false);
    const RECT rcInside{rcWin.left + in.left, rcWin.top + in.top, rcWin.right - in.right, rcWin.bottom - in.bottom};
    if (!PtInRect(&rcInside, pt))
        return HTBORDER;
    int y = rcInside.top;
    if ((p->dwStyle & WS_CAPTION) == WS_CAPTION) {
        const int nCaption = WndMetric(kWmCaption);
        if (pt.y < y + nCaption) {
            // The caption's buttons are squares at its ends.
            if ((p->dwStyle & WS_SYSMENU) != 0) {
                if (pt.x < rcInside.left + nCaption)
                    return HTSYSMENU;
                int xRight = rcInside.right - nCaption;
                if (pt.x >= xRight)
                    return HTCLOSE;
                if ((p->dwStyle & WS_MAXIMIZEBOX) != 0) {
                    xRight -= nCaption;
                    if (pt.x >= xRight)
                        return HTMAXBUTTON;
                }
                if ((p->dwStyle & WS_MINIMIZEBOX) != 0 && pt.x >= xRight - nCaption)
                    return HTMINBUTTON;
            }
            return HTCAPTION;
        }
        y += nCaption;
    }
    if ((p->dwStyle & WS_CHILD) == 0 && p->uId != 0 && pt.y < y + WndMetric(kWmMenu))
        return HTMENU;
    if ((p->dwStyle & WS_VSCROLL) != 0 && pt.x >= rcCli.right && pt.y < rcCli.bottom)
        return HTVSCROLL;
    if ((p->dwStyle & WS_HSCROLL) != 0 && pt.y >= rcCli.bottom && pt.x < rcCli.right)
        return HTHSCROLL;
    if ((p->dwStyle & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL) && pt.x >= rcCli.right &&
        pt.y >= rcCli.bottom)
        return HTSIZE;
    return HTBORDER;
}

// The client rectangle for a window rectangle (both in parent coordinates).
void WndCalcClient(HWND hWnd, RECT* prc)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr)
        return;
    if ((p->dwStyle & WS_MINIMIZE) != 0) {
        prc->right = prc->left;
        prc->bottom = prc->top;
        return;
    }
    const bool bMenu = (p->dwStyle & WS_CHILD) == 0 && p->uId != 0;
    RECT in = WndNonClientInsets(p->dwStyle, p->dwExStyle, bMenu);
    if ((p->dwStyle & WS_VSCROLL) != 0)
        in.right += WndMetric(kWmVScroll);
    if ((p->dwStyle & WS_HSCROLL) != 0)
        in.bottom += WndMetric(kWmHScroll);
    prc->left += in.left;
    prc->top += in.top;
    prc->right = std::max(prc->left, prc->right - in.right);
    prc->bottom = std::max(prc->top, prc->bottom - in.bottom);
}

LRESULT WndSetText(HWND hWnd, LPCSTR psz)
{
    bool bTop = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return FALSE;
        p->strText = psz != nullptr ? psz : "";
        bTop = WndIsTopLevelLocked(*p) && !p->bMessageOnly;
    }
    if (bTop)
        IpcPublishWindow(hWnd);
    return TRUE;
}

// The pointer shape for a hit-test code: the class cursor over the client area, sizing arrows
// over the frame, the arrow elsewhere. A press outside any window beeps.
LRESULT WndDefSetCursor(HWND hWnd, int nHit, UINT uMouseMsg)
{
    LPCSTR pszStd = IDC_ARROW;
    switch (nHit) {
    case HTCLIENT: {
        HCURSOR hCursor = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p != nullptr && p->pClass != nullptr)
                hCursor = p->pClass->hCursor;
        }
        if (hCursor == nullptr)
            return FALSE;
        SetCursor(hCursor);
        return TRUE;
    }
    case HTERROR:
        if (uMouseMsg == WM_LBUTTONDOWN || uMouseMsg == WM_RBUTTONDOWN || uMouseMsg == WM_MBUTTONDOWN)
            MessageBeep(0);
        return FALSE;
    case HTLEFT:
    case HTRIGHT:
        pszStd = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        pszStd = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        pszStd = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        pszStd = IDC_SIZENESW;
        break;
    default:
        break;
    }
    SetCursor(LoadCursorA(nullptr, pszStd));
    return TRUE;
}

// A window that leaves the composition's result alone gets it one character at a time as
// WM_IME_CHAR, read from its context now (a later composition may change it).
void WndDefImeResult(HWND hWnd)
{
    HIMC hIMC = ImmGetContext(hWnd);
    if (hIMC == nullptr)
        return;
    const LONG cb = ImmGetCompositionStringW(hIMC, GCS_RESULTSTR, nullptr, 0);
    std::u16string s(cb > 0 ? static_cast<size_t>(cb) / sizeof(char16_t) : 0, u'\0');
    if (!s.empty())
        ImmGetCompositionStringW(hIMC, GCS_RESULTSTR, s.data(), static_cast<DWORD>(s.size() * sizeof(char16_t)));
    ImmReleaseContext(hWnd, hIMC);
    for (char16_t c : s) {
        if (!IsWindow(hWnd))
            return;
        SendMessageA(hWnd, WM_IME_CHAR, static_cast<WPARAM>(c), 1);
    }
}

// Alt or F10 pressed with nothing else since: its release enters keyboard menu mode.
thread_local bool t_bMenuKeyAlone = false;

HWND WndTopLevelOf(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return WndTopLevelLocked(hWnd);
}

// The bar item a screen point is on, or -1.
int WndMenuBarItemAt(HWND hWnd, POINT ptScreen)
{
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    const POINT pt{ptScreen.x - rcWin.left, ptScreen.y - rcWin.top};
    const std::vector<RECT> rects = MenuBarItemRects(hWnd);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (PtInRect(&rects[i], pt))
            return static_cast<int>(i);
    }
    return -1;
}

// Alt+Space: the window's system menu opens at its top left corner; its choice arrives as
// WM_SYSCOMMAND. A window without a system menu beeps.
void WndKeySystemMenu(HWND hWnd)
{
    const HMENU hSys = (GetWindowLongA(hWnd, GWL_STYLE) & WS_SYSMENU) != 0 ? GetSystemMenu(hWnd, FALSE) : nullptr;
    if (hSys == nullptr) {
        MessageBeep(0);
        return;
    }
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    TrackPopupMenu(hSys, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rcWin.left, rcWin.top, 0, hWnd, nullptr);
}

// SC_KEYMENU: the menu key alone highlights the bar's first item; with a letter, the item
// whose mnemonic it is opens (a beep when none has it); with Space, the system menu.
void WndKeyMenu(HWND hWnd, char ch)
{
    if (ch == ' ') {
        WndKeySystemMenu(hWnd);
        return;
    }
    const HMENU hBar = GetMenu(hWnd);
    if (hBar == nullptr)
        return;
    const std::vector<RECT> rects = MenuBarItemRects(hWnd);
    const MENUVIEW bar = MenuView(hBar);
    const char chUpper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (size_t i = 0; i < bar.items.size() && i < rects.size(); ++i) {
        if (IsRectEmpty(&rects[i]) || (bar.items[i].fType & MFT_SEPARATOR) != 0)
            continue;
        if (ch == 0) {
            MenuTrackBar(hWnd, static_cast<int>(i), false, true);
            return;
        }
        if (MenuItemMnemonic(bar.items[i].strText) == chUpper) {
            MenuTrackBar(hWnd, static_cast<int>(i), true, true);
            return;
        }
    }
    if (ch != 0)
        MessageBeep(0);
}

}  // namespace

void WndEraseBackground(HWND hWnd, HDC hdc, LRESULT* plr);

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    switch (Msg) {
    case WM_NCCREATE: {
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (pcs != nullptr && pcs->lpszName != nullptr && !IS_INTRESOURCE(pcs->lpszName))
            WndSetText(hWnd, pcs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // Both forms hold the new window rectangle first; it becomes the client rectangle.
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (prc != nullptr)
            WndCalcClient(hWnd, prc);
        return 0;
    }
    case WM_NCHITTEST:
        return WndHitTest(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETTEXT: {
        const LRESULT lr = WndSetText(hWnd, reinterpret_cast<LPCSTR>(lParam));
        // A child that draws its own caption draws the new title.
        std::lock_guard<std::mutex> guard(Wm().lock);
        if (WNDOBJ* p = WndFromHandleLocked(hWnd); p != nullptr && WndDrawsOwnFrameLocked(*p)) {
            WndOweNcPaintLocked(*p);
            WndNotifyLocked();
        }
        return lr;
    }
    case WM_GETTEXT: {
        auto* psz = reinterpret_cast<char*>(lParam);
        if (psz == nullptr || wParam == 0)
            return 0;
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            psz[0] = '\0';
            return 0;
        }
        const size_t n = std::min(p->strText.size(), static_cast<size_t>(wParam - 1));
        std::memcpy(psz, p->strText.data(), n);
        psz[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        return p != nullptr ? static_cast<LRESULT>(p->strText.size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        if (BeginPaint(hWnd, &ps) != nullptr || IsWindow(hWnd))
            EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        LRESULT lr = 0;
        WndEraseBackground(hWnd, reinterpret_cast<HDC>(wParam), &lr);
        return lr;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* pwp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pwp == nullptr)
            return 0;
        RECT rcClient{};
        WPARAM wSize = SIZE_RESTORED;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p == nullptr)
                return 0;
            rcClient = p->rcClient;
            if ((p->dwStyle & WS_MINIMIZE) != 0)
                wSize = SIZE_MINIMIZED;
            else if ((p->dwStyle & WS_MAXIMIZE) != 0)
                wSize = SIZE_MAXIMIZED;
        }
        if ((pwp->flags & SWP_NOCLIENTMOVE) == 0)
            SendMessageA(hWnd, WM_MOVE, 0, MAKELPARAM(rcClient.left, rcClient.top));
        if ((pwp->flags & SWP_NOCLIENTSIZE) == 0 || (pwp->flags & SWP_STATECHANGED) != 0)
            SendMessageA(hWnd, WM_SIZE, wSize,
                         MAKELPARAM(rcClient.right - rcClient.left, rcClient.bottom - rcClient.top));
        return 0;
    }
    case WM_SETCURSOR: {
        // A child asks its parent first: a parent that sets the cursor decides for all.
        HWND hParent = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p != nullptr && (p->dwStyle & WS_CHILD) != 0)
                hParent = p->hParent;
        }
        if (hParent != nullptr && SendMessageA(hParent, WM_SETCURSOR, wParam, lParam) != 0)
            return TRUE;
        return WndDefSetCursor(hWnd, static_cast<SHORT>(LOWORD(lParam)), HIWORD(lParam));
    }
    case WM_MOUSEACTIVATE: {
        HWND hParent = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p != nullptr && (p->dwStyle & WS_CHILD) != 0)
                hParent = p->hParent;
        }
        if (hParent != nullptr) {
            const LRESULT lr = SendMessageA(hParent, WM_MOUSEACTIVATE, wParam, lParam);
            if (lr != 0)
                return lr;
        }
        return MA_ACTIVATE;
    }
    case WM_MOUSEWHEEL: {
        // An unhandled wheel goes up to the parent.
        HWND hParent = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p != nullptr && (p->dwStyle & WS_CHILD) != 0)
                hParent = p->hParent;
        }
        if (hParent != nullptr)
            return SendMessageA(hParent, Msg, wParam, lParam);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hWnd))
            SetFocus(hWnd);
        return 0;
    case WM_NCACTIVATE: {
        // A child that draws its own caption draws it in its new state.
        std::lock_guard<std::mutex> guard(Wm().lock);
        if (WNDOBJ* p = WndFromHandleLocked(hWnd); p != nullptr && WndDrawsOwnFrameLocked(*p)) {
            WndOweNcPaintLocked(*p);
            WndNotifyLocked();
        }
        return TRUE;
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(hWnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hWnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hWnd, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(hWnd, SW_RESTORE);
            return 0;
        case SC_MOVE:
        case SC_SIZE:
            // Child windows with their own frame move and size here; the desktop moves the others.
            if (WndIsFramedChild(hWnd))
                WndMoveSizeLoop(hWnd, (wParam & 0xFFF0) == SC_SIZE, static_cast<UINT>(wParam & 0x000F), lParam);
            return 0;
        case SC_MOUSEMENU: {
            const int iItem = WndMenuBarItemAt(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (iItem >= 0)
                MenuTrackBar(hWnd, iItem, true, false);
            return 0;
        }
        case SC_KEYMENU:
            WndKeyMenu(hWnd, static_cast<char>(lParam & 0xFF));
            return 0;
        default:
            return 0;
        }
    case WM_NCPAINT:
        // The layer draws no frames of top-level windows (the desktop does); the menu bar is
        // drawn here, and a child's border, edge and scroll bars (framed children draw their
        // own frames).
        MenuBarPaint(hWnd);
        if ((GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0 && !WndIsFramedChild(hWnd))
            CtlDrawNonClient(hWnd);
        return 0;
    case WM_NCLBUTTONDOWN:
        // A press on the menu bar opens the menu under the pointer; one on a window's own
        // scroll bar sends the bar's request.
        if ((wParam == HTVSCROLL || wParam == HTHSCROLL) &&
            CtlNcScrollPress(hWnd, static_cast<int>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        if (wParam == HTMENU && MenuScreenTracking())
            SendMessageA(WndTopLevelOf(hWnd), WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
        else if (WndIsFramedChild(hWnd))
            WndNcLButtonDown(hWnd, static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (WndIsFramedChild(hWnd))
            WndNcLButtonDblClk(hWnd, static_cast<UINT>(wParam));
        return 0;
    case WM_KEYDOWN:
        t_bMenuKeyAlone = false;
        return 0;
    case WM_SYSKEYUP:
        // Alt or F10 released with no other key between enters keyboard menu mode.
        if ((wParam == VK_MENU || wParam == VK_F10) && t_bMenuKeyAlone) {
            t_bMenuKeyAlone = false;
            if (MenuScreenTracking())
                SendMessageA(WndTopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt with a letter opens the bar's item with that mnemonic; Alt+Space the system menu,
        // which a test's queued choice also answers headless, as any pop-up menu.
        t_bMenuKeyAlone = false;
        if ((lParam & (1 << 29)) != 0 && (wParam == ' ' || MenuScreenTracking()))
            SendMessageA(WndTopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU, wParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU || wParam == VK_F10)
            t_bMenuKeyAlone = (lParam & (1 << 30)) == 0 || t_bMenuKeyAlone;
        else
            t_bMenuKeyAlone = false;
        // Alt+F4 closes the window.
        if (wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN) != 0) {
            HWND hTop = nullptr;
            {
                std::lock_guard<std::mutex> guard(Wm().lock);
                hTop = WndTopLevelLocked(hWnd);
            }
            SendMessageA(hTop, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SETREDRAW: {
        // Redraw off: the window reads as hidden to painting without any message; on again,
        // it shows without repainting (callers invalidate as they need).
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return 0;
        if (wParam != 0 && p->bRedrawOff) {
            p->bRedrawOff = false;
            p->dwStyle |= WS_VISIBLE;
        } else if (wParam == 0 && (p->dwStyle & WS_VISIBLE) != 0) {
            p->bRedrawOff = true;
            p->dwStyle &= ~WS_VISIBLE;
        }
        WndNotifyLocked();
        return 0;
    }
    case WM_CANCELMODE:
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_IME_COMPOSITION:
        if ((lParam & GCS_RESULTSTR) != 0)
            WndDefImeResult(hWnd);
        return 0;
    case WM_IME_CHAR:
        // The character joins the queue as if typed, so that it comes after what is waiting.
        PostMessageA(hWnd, WM_CHAR, wParam, lParam);
        return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_IME_COMPOSITIONFULL:
    case WM_IME_SELECT:
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_GETMINMAXINFO:
    case WM_SHOWWINDOW:
    case WM_PARENTNOTIFY:
    case WM_GETDLGCODE:
    default:
        return 0;
    }
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, Msg, wParam, lParam);
}
