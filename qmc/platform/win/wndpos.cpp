// wndpos.cpp: where windows are and how they show: non-client sizes, SetWindowPos and its
// messages, show states and placement, deferred positions, coordinate mapping and finding
// the window at a point.
#include "platform/win/msgqueue.h"
#include "platform/win/ids.h"
#include "platform/win/menuobj.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <atomic>

// ---- Non-client sizes ----

// The sizes of the frame parts, from the system metrics (which tests may change).
int WndMetric(int nWhich)
{
    // Each call asks GetSystemMetrics again, so a changed metric shows at once. Border, frame and
    // edge use the horizontal metric for both axes, so callers get one thickness for all four
    // sides. An unknown code gives 0 and adds nothing to a sum.
    switch (nWhich) {
    case kWmCaption: return GetSystemMetrics(SM_CYCAPTION);
    case kWmSmallCaption: return GetSystemMetrics(SM_CYSMCAPTION);
    case kWmBorder: return GetSystemMetrics(SM_CXBORDER);
    case kWmDlgFrame: return GetSystemMetrics(SM_CXDLGFRAME);
    case kWmFrame: return GetSystemMetrics(SM_CXFRAME);
    case kWmMenu: return GetSystemMetrics(SM_CYMENU);
    case kWmEdge: return GetSystemMetrics(SM_CXEDGE);
    case kWmMinTrackX: return GetSystemMetrics(SM_CXMINTRACK);
    case kWmMinTrackY: return GetSystemMetrics(SM_CYMINTRACK);
    case kWmMinimizedX: return GetSystemMetrics(SM_CXMINIMIZED);
    case kWmMinimizedY: return GetSystemMetrics(SM_CYMINIMIZED);
    case kWmDoubleClickX: return GetSystemMetrics(SM_CXDOUBLECLK);
    case kWmDoubleClickY: return GetSystemMetrics(SM_CYDOUBLECLK);
    case kWmVScroll: return GetSystemMetrics(SM_CXVSCROLL);
    case kWmHScroll: return GetSystemMetrics(SM_CYHSCROLL);
    default: return 0;
    }
}

// Works out how far the client area lies inside the window rectangle on each side. Say the frame
// is 4, the caption 19, the menu 19 and the client edge 2: a sizable, captioned window with a menu
// and WS_EX_CLIENTEDGE gets left, right and bottom 6, and top 4 + 19 + 19 + 2 = 44.
RECT WndNonClientInsets(DWORD dwStyle, DWORD dwExStyle, bool bMenu)
{
    RECT in{0, 0, 0, 0};
    int nFrame = 0;
    // One frame kind is chosen, the thickest style first. WS_CAPTION contains WS_DLGFRAME, so a
    // captioned window without WS_THICKFRAME lands in the dialog frame branch and not in the
    // border one.
    if ((dwStyle & WS_THICKFRAME) != 0)
        nFrame = WndMetric(kWmFrame);
    else if ((dwStyle & WS_DLGFRAME) != 0 || (dwExStyle & WS_EX_DLGMODALFRAME) != 0)
        nFrame = WndMetric(kWmDlgFrame);
    else if ((dwStyle & WS_BORDER) != 0)
        nFrame = WndMetric(kWmBorder);
    in = RECT{nFrame, nFrame, nFrame, nFrame};
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask has to match. A plain
    // nonzero test would give a caption to a window that has just a border.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        in.top += (dwExStyle & WS_EX_TOOLWINDOW) != 0 ? WndMetric(kWmSmallCaption) : WndMetric(kWmCaption);
    if (bMenu)
        in.top += WndMetric(kWmMenu);
    // The edges add to each other and to the frame: a window with both extended styles gets the
    // client edge and one more pixel on every side.
    int nEdge = 0;
    if ((dwExStyle & WS_EX_CLIENTEDGE) != 0)
        nEdge += WndMetric(kWmEdge);
    if ((dwExStyle & WS_EX_STATICEDGE) != 0)
        nEdge += 1;
    in.left += nEdge;
    in.top += nEdge;
    in.right += nEdge;
    in.bottom += nEdge;
    return in;
}

// Grows a wanted client rectangle in place to the window rectangle around it. With a frame of 4
// and a caption of 19, {0, 0, 300, 200} becomes {-4, -23, 304, 204}, so the left and top can turn
// negative and callers mostly use the differences.
BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (lpRect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An overlapped window always has a caption.
    if ((dwStyle & (WS_CHILD | WS_POPUP)) == 0)
        dwStyle |= WS_CAPTION;
    // The menu counts as one row whatever its real height, since WndNonClientInsets gets just a
    // yes or no for it.
    const RECT in = WndNonClientInsets(dwStyle, dwExStyle, bMenu != FALSE);
    lpRect->left -= in.left;
    lpRect->top -= in.top;
    lpRect->right += in.right;
    lpRect->bottom += in.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu)
{
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

// ---- Rectangles and mapping ----

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr || lpRect == nullptr) {
        SetLastError(p == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // rcWindow is relative to the parent's client area, so only its width and height are taken
    // from it. The screen position comes from WndWindowOriginLocked.
    const POINT pt = WndWindowOriginLocked(*p);
    *lpRect = RECT{pt.x, pt.y, pt.x + (p->rcWindow.right - p->rcWindow.left),
                   pt.y + (p->rcWindow.bottom - p->rcWindow.top)};
    return TRUE;
}

// The result starts at (0, 0) by definition. The sizes are held at 0 or more because rcClient
// comes back from WM_NCCALCSIZE, whose handler can return a right edge left of the left one.
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr || lpRect == nullptr) {
        SetLastError(p == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpRect = RECT{0, 0, std::max(0, static_cast<int>(p->rcClient.right - p->rcClient.left)),
                   std::max(0, static_cast<int>(p->rcClient.bottom - p->rcClient.top))};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr || lpPoint == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const POINT o = WndClientOriginLocked(*p);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr || lpPoint == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const POINT o = WndClientOriginLocked(*p);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
    return TRUE;
}

// Moves points by the difference of the two client origins. From a window with its client origin
// at (100, 80) to one at (30, 20) the step is (70, 60), so (5, 5) becomes (75, 65) and the result
// is 0x003C0046, with x in the low word.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    POINT oFrom{0, 0};
    POINT oTo{0, 0};
    // Null and the desktop both mean screen coordinates, whose origin stays at the (0, 0) set
    // above. The same holds for the target window below.
    if (hWndFrom != nullptr && hWndFrom != Wm().hDesktop) {
        const WNDOBJ* p = WndFromHandleLocked(hWndFrom);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        oFrom = WndClientOriginLocked(*p);
    }
    if (hWndTo != nullptr && hWndTo != Wm().hDesktop) {
        const WNDOBJ* p = WndFromHandleLocked(hWndTo);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        oTo = WndClientOriginLocked(*p);
    }
    const int dx = oFrom.x - oTo.x;
    const int dy = oFrom.y - oTo.y;
    for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // A result of 0 is also right when both origins coincide. Clearing the last error lets a
    // caller tell that case from a bad window handle, which returns 0 with an error set.
    SetLastError(0);
    // Each half of the result keeps 16 bits of the step, while the points above were moved by the
    // full value.
    return MAKELONG(static_cast<SHORT>(dx), static_cast<SHORT>(dy));
}

namespace {

// Tests against the whole window, frame included, in screen coordinates. The right and bottom
// edges are outside, as PtInRect has it.
bool WndScreenRectContains(const WNDOBJ& w, POINT pt)
{
    const POINT o = WndWindowOriginLocked(w);
    const RECT rc{o.x, o.y, o.x + (w.rcWindow.right - w.rcWindow.left), o.y + (w.rcWindow.bottom - w.rcWindow.top)};
    return PtInRect(&rc, pt) != FALSE;
}

bool Skipped(const std::vector<HWND>* pSkip, HWND h)
{
    return pSkip != nullptr && std::find(pSkip->begin(), pSkip->end(), h) != pSkip->end();
}

// The deepest visible, enabled child of w under the screen point (w itself when none), passing
// over the windows of pSkip to the siblings under them.
HWND WndDeepestAtLocked(const WNDOBJ& w, POINT pt, const std::vector<HWND>* pSkip)
{
    // A point on the frame of w, outside its client area, belongs to w itself, and no child is
    // looked at because children live in the client area.
    const POINT o = WndClientOriginLocked(w);
    const RECT rcClient{o.x, o.y, o.x + (w.rcClient.right - w.rcClient.left), o.y + (w.rcClient.bottom - w.rcClient.top)};
    if (!PtInRect(&rcClient, pt))
        return w.hWnd;
    // The first match in the list wins, so this relies on the children being kept front to back.
    // Once a child is entered the search does not come back to its siblings, since the recursion
    // gives at least that child.
    for (HWND h : w.children) {
        const WNDOBJ* c = WndFromHandleLocked(h);
        if ((c->dwStyle & WS_VISIBLE) == 0 || !WndScreenRectContains(*c, pt) || Skipped(pSkip, h))
            continue;
        // A disabled child hides what lies under it and hands the point to its parent. The skip
        // list was tested before this, so a skipped window lets the search go on even when it is
        // disabled.
        if ((c->dwStyle & WS_DISABLED) != 0)
            return w.hWnd;
        return WndDeepestAtLocked(*c, pt, pSkip);
    }
    return w.hWnd;
}

// Picks the top-level window first and then descends into it. A disabled top-level window can
// still be the answer, as WS_DISABLED is tested on children alone. Null means that no top-level
// window is there; the desktop is not returned in its place.
HWND WndAtLocked(POINT pt, const std::vector<HWND>* pSkip)
{
    for (HWND h : WndDesktopLocked()->children) {
        const WNDOBJ* p = WndFromHandleLocked(h);
        if (p->bMessageOnly || (p->dwStyle & WS_VISIBLE) == 0 || !WndScreenRectContains(*p, pt) || Skipped(pSkip, h))
            continue;
        return WndDeepestAtLocked(*p, pt, pSkip);
    }
    return nullptr;
}

}  // namespace

// The caller must hold the window lock. WindowFromPoint below is the form that takes it, and the
// mutex can't be locked twice by one thread.
HWND WndFromPointLocked(POINT pt)
{
    return WndAtLocked(pt, nullptr);
}

HWND WndFromPointSkippingLocked(POINT pt, const std::vector<HWND>& skip)
{
    return WndAtLocked(pt, &skip);
}

HWND WINAPI WindowFromPoint(POINT Point)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return WndFromPointLocked(Point);
}

// Looks at direct children only and takes pt in client coordinates of hwnd, unlike
// WindowFromPoint, which descends and takes a screen point. A point outside the client area gives
// null without setting an error.
HWND WINAPI ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hwnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const RECT rcClient{0, 0, p->rcClient.right - p->rcClient.left, p->rcClient.bottom - p->rcClient.top};
    if (!PtInRect(&rcClient, pt))
        return nullptr;
    for (HWND h : p->children) {
        const WNDOBJ* c = WndFromHandleLocked(h);
        if ((flags & CWP_SKIPINVISIBLE) != 0 && (c->dwStyle & WS_VISIBLE) == 0)
            continue;
        if ((flags & CWP_SKIPDISABLED) != 0 && (c->dwStyle & WS_DISABLED) != 0)
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) != 0 && (c->dwExStyle & WS_EX_TRANSPARENT) != 0)
            continue;
        // No mapping is needed: a child's rcWindow is in the client coordinates of its parent, the
        // same ones as pt.
        if (PtInRect(&c->rcWindow, pt))
            return h;
    }
    // Inside the client area but on no accepted child, the answer is the parent itself, so null is
    // kept for a bad handle or a point outside.
    return hwnd;
}

// CWP_ALL sets no skip flag, so hidden, disabled and transparent children are found too.
HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point)
{
    return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL);
}

// ---- SetWindowPos ----

namespace {

enum class SHOWSTATE { Normal, Minimized, Maximized };

// The show state lives in the two style bits and has no field of its own. Minimised wins should
// both be set; ShowWindow clears both before it sets one.
SHOWSTATE WndStateLocked(const WNDOBJ& w)
{
    if ((w.dwStyle & WS_MINIMIZE) != 0)
        return SHOWSTATE::Minimized;
    if ((w.dwStyle & WS_MAXIMIZE) != 0)
        return SHOWSTATE::Maximized;
    return SHOWSTATE::Normal;
}

// Adds the window's whole area to its own update region and, for a child, the area it
// leaves or covers to its parent's.
void WndInvalidateWholeLocked(WNDOBJ& w)
{
    const RECT rc{0, 0, w.rcClient.right - w.rcClient.left, w.rcClient.bottom - w.rcClient.top};
    WndInvalidateLocked(w, RgnFromRect(rc), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Takes a rectangle in the parent's client coordinates, which is the form rcWindow has. A window
// without WS_CHILD is passed over, so callers need not test for it.
void WndInvalidateInParentLocked(WNDOBJ& w, const RECT& rcInParent)
{
    if ((w.dwStyle & WS_CHILD) == 0)
        return;
    WNDOBJ* pParent = WndFromHandleLocked(w.hParent);
    if (pParent == nullptr)
        return;
    WndInvalidateLocked(*pParent, RgnFromRect(rcInParent), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Fills in the default sizes and then lets the window change them through WM_GETMINMAXINFO.
// WndSetPos uses the result as size limits and WndRectForState as the maximised place. Must be
// called without the window lock. For a handle that is gone, mmi stays as the caller set it.
void WndMinMaxInfo(HWND hWnd, MINMAXINFO& mmi)
{
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return;
        // uId counts as a menu only for a window without WS_CHILD.
        const RECT in = WndNonClientInsets(p->dwStyle, p->dwExStyle, p->uId != 0 && (p->dwStyle & WS_CHILD) == 0);
        RECT rcArea = PlatWorkArea();
        if ((p->dwStyle & WS_CHILD) != 0) {
            const WNDOBJ* pParent = WndFromHandleLocked(p->hParent);
            rcArea = RECT{0, 0, pParent->rcClient.right - pParent->rcClient.left,
                          pParent->rcClient.bottom - pParent->rcClient.top};
        }
        // A maximised window fills the area with its frame pushed just outside it.
        const int nFrameX = in.left;
        // The top inset also holds the caption and menu, which must stay in view, so the smaller
        // of left and top is used. With a work area of 1280 by 1024, left 4 and top 23, the window
        // is 1288 by 1032 at (-4, -4).
        const int nFrameY = std::min<int>(in.left, in.top);
        mmi.ptMaxSize = POINT{rcArea.right - rcArea.left + 2 * nFrameX, rcArea.bottom - rcArea.top + 2 * nFrameY};
        mmi.ptMaxPosition = POINT{rcArea.left - nFrameX, rcArea.top - nFrameY};
        mmi.ptMinTrackSize = POINT{WndMetric(kWmMinTrackX), WndMetric(kWmMinTrackY)};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        // (-1, -1) in ptMax means that no place was set, and the computed one stands. Otherwise
        // the place stored by SetWindowPlacement replaces it.
        if (p->ptMax.x != -1 || p->ptMax.y != -1)
            mmi.ptMaxPosition = p->ptMax;
    }
    // Sent after the lock is released, as the handler may call functions here that take the same
    // lock.
    SendMessageA(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
}

}  // namespace

// The one path by which place, size, order and visibility change in this code. It runs in steps:
// settle the request, let the window alter it, work out the client area, store it all, then tell
// the window and fix activation and focus. The lock is dropped around every message, so the window
// is looked up again by handle after each one and may turn out to be gone.
BOOL WndSetPos(HWND hWnd, HWND hInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    WINDOWPOS wp{hWnd, hInsertAfter, x, y, cx, cy, uFlags};
    bool bWasVisible = false;
    bool bSizable = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || hWnd == Wm().hDesktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Parts the caller leaves alone are filled with present values, so the handlers below see
        // a full rectangle and later steps need not look at SWP_NOSIZE or SWP_NOMOVE.
        if ((wp.flags & SWP_NOSIZE) != 0) {
            wp.cx = p->rcWindow.right - p->rcWindow.left;
            wp.cy = p->rcWindow.bottom - p->rcWindow.top;
        }
        if ((wp.flags & SWP_NOMOVE) != 0) {
            wp.x = p->rcWindow.left;
            wp.y = p->rcWindow.top;
        }
        wp.cx = std::max(wp.cx, 0);
        wp.cy = std::max(wp.cy, 0);
        // Showing a shown window or hiding a hidden one is dropped here, so after this the two
        // flags stand for a real change unless a handler sets them again.
        bWasVisible = (p->dwStyle & WS_VISIBLE) != 0;
        if (bWasVisible)
            wp.flags &= ~SWP_SHOWWINDOW;
        else
            wp.flags &= ~SWP_HIDEWINDOW;
        // A window is not placed after itself.
        if (wp.hwndInsertAfter == hWnd)
            wp.flags |= SWP_NOZORDER;
        // Child windows are never activated by a change of place.
        if ((p->dwStyle & WS_CHILD) != 0)
            wp.flags |= SWP_NOACTIVATE;
        // Size limits hold for sizable windows when the size really changes. SWP_STATECHANGED
        // marks a rectangle that WndRectForState has chosen, which must not be pressed into the
        // tracking limits.
        bSizable = (p->dwStyle & WS_THICKFRAME) != 0 && (p->dwStyle & WS_MINIMIZE) == 0 &&
                   (wp.flags & SWP_STATECHANGED) == 0;
        const bool bResized = wp.cx != p->rcWindow.right - p->rcWindow.left || wp.cy != p->rcWindow.bottom - p->rcWindow.top;
        bSizable = bSizable && bResized;
    }
    if (bSizable) {
        MINMAXINFO mmi{};
        WndMinMaxInfo(hWnd, mmi);
        // std::clamp needs its upper bound to be no less than its lower one, and the handler may
        // return any values. Raising the upper bound lets the minimum win: limits of 112 and 100
        // both become 112.
        wp.cx = std::clamp<int>(wp.cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        wp.cy = std::clamp<int>(wp.cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    }
    if ((wp.flags & SWP_NOSENDCHANGING) == 0) {
        SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        // The handler may have written a negative size, so the floor is applied a second time.
        wp.cx = std::max(wp.cx, 0);
        wp.cy = std::max(wp.cy, 0);
    }

    RECT rcOldWindow{};
    RECT rcOldClient{};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return FALSE;
        // Read again and not kept from the first step, because the WM_WINDOWPOSCHANGING handler
        // may itself have moved the window.
        rcOldWindow = p->rcWindow;
        rcOldClient = p->rcClient;
    }
    const RECT rcNewWindow{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    const bool bSized = rcNewWindow.right - rcNewWindow.left != rcOldWindow.right - rcOldWindow.left ||
                        rcNewWindow.bottom - rcNewWindow.top != rcOldWindow.bottom - rcOldWindow.top;
    const bool bMoved = rcNewWindow.left != rcOldWindow.left || rcNewWindow.top != rcOldWindow.top;
    // For a plain move the client area just travels with the window. It is asked for again below
    // only when the size or the frame changes.
    RECT rcNewClient = rcOldClient;
    OffsetRect(&rcNewClient, rcNewWindow.left - rcOldWindow.left, rcNewWindow.top - rcOldWindow.top);
    if (bSized || (wp.flags & SWP_FRAMECHANGED) != 0) {
        // rgrc[0] goes in as the new window rectangle and comes back as the new client rectangle,
        // both in parent coordinates. The other two carry the old window and client rectangles for
        // the handler.
        NCCALCSIZE_PARAMS ncp{};
        ncp.rgrc[0] = rcNewWindow;
        ncp.rgrc[1] = rcOldWindow;
        ncp.rgrc[2] = rcOldClient;
        ncp.lppos = &wp;
        SendMessageA(hWnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&ncp));
        rcNewClient = ncp.rgrc[0];
    }

    bool bNowVisible = false;
    bool bTopLevel = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return FALSE;
        bTopLevel = WndIsTopLevelLocked(*p);
        // Taken once more under this lock, since WM_NCCALCSIZE ran after rcOldWindow was read.
        // This is the area of the parent that is really being uncovered.
        const RECT rcOldInParent = p->rcWindow;
        p->rcWindow = rcNewWindow;
        p->rcClient = rcNewClient;
        // rcNormal follows the window while it is in the normal state. A change of state is left
        // out, so that the rectangle to restore to is not overwritten.
        if (WndStateLocked(*p) == SHOWSTATE::Normal && (wp.flags & SWP_STATECHANGED) == 0)
            p->rcNormal = rcNewWindow;
        if ((wp.flags & SWP_NOZORDER) == 0) {
            if (wp.hwndInsertAfter == HWND_TOPMOST)
                p->dwExStyle |= WS_EX_TOPMOST;
            else if (wp.hwndInsertAfter == HWND_NOTOPMOST)
                p->dwExStyle &= ~WS_EX_TOPMOST;
            WndLinkLocked(*p, p->hParent, wp.hwndInsertAfter);
        }
        if ((wp.flags & SWP_SHOWWINDOW) != 0)
            p->dwStyle |= WS_VISIBLE;
        if ((wp.flags & SWP_HIDEWINDOW) != 0)
            p->dwStyle &= ~WS_VISIBLE;
        bNowVisible = (p->dwStyle & WS_VISIBLE) != 0;
        // The image belongs to the old size, so it is dropped; WndSurfaceLocked makes one when it
        // is next needed.
        if (bTopLevel && bSized)
            WndDropSurfaceLocked(*p);
        // Nothing is copied from the old place: what was seen there and what is seen now
        // are painted again.
        const bool bRedraw = (wp.flags & SWP_NOREDRAW) == 0;
        // The parent has to repaint the old area for a hide. For a show it repaints the new area,
        // and the window itself is painted whole.
        if ((wp.flags & SWP_HIDEWINDOW) != 0)
            WndInvalidateInParentLocked(*p, rcOldInParent);
        if ((wp.flags & SWP_SHOWWINDOW) != 0) {
            WndInvalidateWholeLocked(*p);
            WndInvalidateInParentLocked(*p, rcNewWindow);
        } else if (bNowVisible && bRedraw && (bSized || (bMoved && !bTopLevel) || (wp.flags & SWP_FRAMECHANGED) != 0)) {
            WndInvalidateWholeLocked(*p);
            if (bMoved || bSized) {
                WndInvalidateInParentLocked(*p, rcOldInParent);
                WndInvalidateInParentLocked(*p, rcNewWindow);
            }
        }
        // Works out for the WM_WINDOWPOSCHANGED handler which parts of the client area stayed the
        // same. This is why SetWindowPos and DeferWindowPos strip these flags from what callers
        // pass.
        if (rcNewClient.left == rcOldClient.left && rcNewClient.top == rcOldClient.top)
            wp.flags |= SWP_NOCLIENTMOVE;
        if (rcNewClient.right - rcNewClient.left == rcOldClient.right - rcOldClient.left &&
            rcNewClient.bottom - rcNewClient.top == rcOldClient.bottom - rcOldClient.top)
            wp.flags |= SWP_NOCLIENTSIZE;
        WndNotifyLocked();
    }
    WndWakeOthers();
    if (bTopLevel && bSized)
        WndSurfaceChanged(hWnd);

    // Sent even under SWP_NOSENDCHANGING, which holds back only the message before the change.
    SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));

    // The handler may destroy the window. The change itself was made, so this still counts as
    // success.
    if (!IsWindow(hWnd))
        return TRUE;
    // A shown, resized or re-framed top-level window draws its frame's menu bar again.
    if (bTopLevel && bNowVisible && ((wp.flags & SWP_SHOWWINDOW) != 0 || bSized || (wp.flags & SWP_FRAMECHANGED) != 0))
        MenuBarSendNcPaint(hWnd);
    // Any call without SWP_NOACTIVATE activates a visible top-level window, even one that just
    // moves it.
    if (bTopLevel && bNowVisible && (wp.flags & SWP_NOACTIVATE) == 0 && GetActiveWindow() != hWnd)
        WndActivate(hWnd, false);
    if (bWasVisible && !bNowVisible) {
        // A hidden window gives up activation and the focus.
        if (GetActiveWindow() == hWnd)
            WndActivateOther(hWnd);
        // The focus may sit on a child of the hidden window, so both are tested. It goes to the
        // parent of a hidden child and to no window for a top-level one.
        HWND hFocus = GetFocus();
        if (hFocus != nullptr && (hFocus == hWnd || IsChild(hWnd, hFocus)))
            SetFocus(bTopLevel ? nullptr : GetParent(hWnd));
    }
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    // The internal flags are ours to set.
    uFlags &= ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE | SWP_STATECHANGED);
    return WndSetPos(hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags);
}

// The order and activation stay as they are. Without bRepaint a moved or resized window adds
// nothing to the update regions.
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL WINAPI BringWindowToTop(HWND hWnd)
{
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---- Deferred positions ----

namespace {

struct DEFERPOS {
    std::vector<WINDOWPOS> items;
};

// This lock guards the table alone and is separate from the window lock. It and the table are made
// on first use and not destroyed, so calls during program exit still find them.
std::mutex& DeferLock()
{
    static std::mutex* s_p = new std::mutex;
    return *s_p;
}

std::unordered_map<ULONG_PTR, std::unique_ptr<DEFERPOS>>& DeferTable()
{
    static auto* s_p = new std::unordered_map<ULONG_PTR, std::unique_ptr<DEFERPOS>>;
    return *s_p;
}

// Handles count up in steps of 4 from a nonzero start, so none is null, and a handle that has been
// ended is not found again by a later call.
std::atomic<ULONG_PTR> s_nNextDefer{0x30000};

}  // namespace

// nNumWindows is only a hint for the first allocation. It is capped at 1024 so that a huge count
// does not reserve memory; the list still grows past it.
HDWP WINAPI BeginDeferWindowPos(int nNumWindows)
{
    if (nNumWindows < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(DeferLock());
    const ULONG_PTR h = s_nNextDefer.fetch_add(4);
    auto p = std::make_unique<DEFERPOS>();
    p->items.reserve(static_cast<size_t>(std::min(nNumWindows, 1024)));
    DeferTable().emplace(h, std::move(p));
    return reinterpret_cast<HDWP>(h);
}

HDWP WINAPI DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                           UINT uFlags)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(DeferLock());
    auto it = DeferTable().find(reinterpret_cast<ULONG_PTR>(hWinPosInfo));
    if (it == DeferTable().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Stripped here as well, because EndDeferWindowPos calls WndSetPos directly and does not pass
    // through SetWindowPos.
    uFlags &= ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE | SWP_STATECHANGED);
    // A second entry for the same window merges into the first: what it sets wins.
    for (WINDOWPOS& wp : it->second->items) {
        if (wp.hwnd != hWnd)
            continue;
        // Each part is taken over only if this call sets it. A move to (10, 10) with SWP_NOSIZE
        // followed by a size of 200 by 100 with SWP_NOMOVE leaves one entry with both and neither
        // flag. The entry keeps its first position in the list.
        if ((uFlags & SWP_NOZORDER) == 0) {
            wp.hwndInsertAfter = hWndInsertAfter;
            wp.flags &= ~SWP_NOZORDER;
        }
        if ((uFlags & SWP_NOMOVE) == 0) {
            wp.x = x;
            wp.y = y;
            wp.flags &= ~SWP_NOMOVE;
        }
        if ((uFlags & SWP_NOSIZE) == 0) {
            wp.cx = cx;
            wp.cy = cy;
            wp.flags &= ~SWP_NOSIZE;
        }
        wp.flags |= uFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED);
        if ((uFlags & SWP_NOACTIVATE) == 0)
            wp.flags &= ~SWP_NOACTIVATE;
        return hWinPosInfo;
    }
    it->second->items.push_back(WINDOWPOS{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags});
    return hWinPosInfo;
}

BOOL WINAPI EndDeferWindowPos(HDWP hWinPosInfo)
{
    // The entry is taken out of the table under the lock and applied after it is released.
    // WndSetPos sends messages, and their handlers may use deferred positions themselves. It also
    // ends the handle, so a second call with it fails.
    std::unique_ptr<DEFERPOS> p;
    {
        std::lock_guard<std::mutex> guard(DeferLock());
        auto it = DeferTable().find(reinterpret_cast<ULONG_PTR>(hWinPosInfo));
        if (it == DeferTable().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        p = std::move(it->second);
        DeferTable().erase(it);
    }
    BOOL bOk = TRUE;
    // The changes are made one by one in list order. A window destroyed since it was added is
    // passed over without counting as a failure, and a failed change does not stop the ones after
    // it.
    for (const WINDOWPOS& wp : p->items)
        if (IsWindow(wp.hwnd) && !WndSetPos(wp.hwnd, wp.hwndInsertAfter, wp.x, wp.y, wp.cx, wp.cy, wp.flags))
            bOk = FALSE;
    return bOk;
}

// ---- Show states ----

BOOL WINAPI IsWindowVisible(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    return p != nullptr && WndIsVisibleLocked(*p) ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    return p != nullptr && (p->dwStyle & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    return p != nullptr && (p->dwStyle & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

namespace {

// The first slot for a minimised child: slots of SM_CXMINSPACING by SM_CYMINSPACING in rows
// along the bottom of the parent's client area, left to right, each row above the last; a slot
// is taken when a shown minimised sibling lies on it. The last slot when all are taken.
POINT WndFreeIconSlotLocked(const WNDOBJ& w)
{
    const WNDOBJ* pParent = WndFromHandleLocked(w.hParent);
    if (pParent == nullptr)
        return POINT{0, 0};
    // The floors of 1 here and below avoid a division by zero and make sure that at least one slot
    // is tried in a very small parent.
    const int cxSlot = std::max(1, GetSystemMetrics(SM_CXMINSPACING));
    const int cySlot = std::max(1, GetSystemMetrics(SM_CYMINSPACING));
    const int cxArea = pParent->rcClient.right - pParent->rcClient.left;
    const int cyArea = pParent->rcClient.bottom - pParent->rcClient.top;
    const int nPerRow = std::max(1, cxArea / cxSlot);
    const int nRows = std::max(1, cyArea / cySlot);
    std::vector<RECT> taken;
    for (const HWND hSibling : pParent->children) {
        const WNDOBJ* pSibling = WndFromHandleLocked(hSibling);
        // The window itself is left out, so that its own present place does not block a slot.
        // Hidden or unminimised siblings do not block one either.
        if (pSibling == nullptr || pSibling == &w || (pSibling->dwStyle & (WS_MINIMIZE | WS_VISIBLE)) != (WS_MINIMIZE | WS_VISIBLE))
            continue;
        taken.push_back(pSibling->rcWindow);
    }
    POINT pt{0, cyArea - WndMetric(kWmMinimizedY)};
    for (int i = 0; i < nPerRow * nRows; ++i) {
        // With a client area of 400 by 300, slots of 160 by 24 and a minimised height of 24 there
        // are two slots a row: slot 0 is at (0, 276), slot 1 at (160, 276) and slot 2 at (0, 252).
        // Rectangles that just touch do not intersect, so neighbours fit side by side.
        pt = POINT{(i % nPerRow) * cxSlot, cyArea - (i / nPerRow) * cySlot - WndMetric(kWmMinimizedY)};
        const RECT rcSlot{pt.x, pt.y, pt.x + cxSlot, pt.y + cySlot};
        const bool fTaken = std::any_of(taken.begin(), taken.end(), [&](const RECT& rc) {
            RECT rcBoth{};
            return IntersectRect(&rcBoth, &rc, &rcSlot) != FALSE;
        });
        if (!fTaken)
            break;
    }
    return pt;
}

// The window rectangle (parent coordinates) of a window in the new state; it records the
// normal rectangle when the window leaves the normal state.
RECT WndRectForState(HWND hWnd, SHOWSTATE newState)
{
    // Handled before the lock is taken, because WndMinMaxInfo locks for itself and sends a
    // message.
    if (newState == SHOWSTATE::Maximized) {
        MINMAXINFO mmi{};
        WndMinMaxInfo(hWnd, mmi);
        return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                    mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr)
        return RECT{};
    if (newState == SHOWSTATE::Normal)
        return p->rcNormal;
    // Minimised top-level windows are parked far off the screen; a minimised child without a
    // place of its own takes the first free slot along the bottom of its parent.
    POINT pt = p->ptMin;
    // (-1, -1) means that no place was set. The slot found is not written back to ptMin, so the
    // next time the window is minimised it looks for a free one again.
    if (pt.x == -1 && pt.y == -1) {
        if ((p->dwStyle & WS_CHILD) != 0)
            pt = WndFreeIconSlotLocked(*p);
        else
            pt = POINT{-32000, -32000};
    }
    return RECT{pt.x, pt.y, pt.x + WndMetric(kWmMinimizedX), pt.y + WndMetric(kWmMinimizedY)};
}

}  // namespace

// Turns a show command into a target state, a visibility and a choice about activation, then
// leaves the change to WndSetPos. The result tells whether the window was visible before, not
// whether the call worked.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow)
{
    bool bWasVisible = false;
    bool bChild = false;
    SHOWSTATE oldState = SHOWSTATE::Normal;
    bool bRestoreToMax = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || hWnd == Wm().hDesktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (p->bMessageOnly)
            return FALSE;
        bWasVisible = (p->dwStyle & WS_VISIBLE) != 0;
        bChild = (p->dwStyle & WS_CHILD) != 0;
        oldState = WndStateLocked(*p);
        bRestoreToMax = p->bRestoreToMax;
    }
    SHOWSTATE newState = oldState;
    bool bShow = true;
    bool bActivate = true;
    switch (nCmdShow) {
    case SW_HIDE:
        if (!bWasVisible)
            return FALSE;
        bShow = false;
        bActivate = false;
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        newState = SHOWSTATE::Normal;
        break;
    case SW_RESTORE:
        // A minimised window that was maximised before goes back to maximised.
        newState = oldState == SHOWSTATE::Minimized && bRestoreToMax ? SHOWSTATE::Maximized : SHOWSTATE::Normal;
        break;
    case SW_SHOWNOACTIVATE:
        // Unlike SW_SHOWNORMAL, this keeps a maximised window maximised and brings back just a
        // minimised one.
        newState = oldState == SHOWSTATE::Minimized ? (bRestoreToMax ? SHOWSTATE::Maximized : SHOWSTATE::Normal)
                                                    : oldState;
        bActivate = false;
        break;
    case SW_SHOWMINIMIZED:
        newState = SHOWSTATE::Minimized;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        newState = SHOWSTATE::Minimized;
        bActivate = false;
        break;
    case SW_SHOWMAXIMIZED:
        newState = SHOWSTATE::Maximized;
        break;
    // The state stays as it is: a hidden minimised window is shown minimised.
    case SW_SHOW:
        break;
    case SW_SHOWNA:
        bActivate = false;
        break;
    default:
        SetLastError(ERROR_INVALID_SHOWWIN_COMMAND);
        return FALSE;
    }

    // Sent only when visibility really changes, and before it does. The handler may destroy the
    // window, so it is checked before going on.
    if (bShow != bWasVisible) {
        SendMessageA(hWnd, WM_SHOWWINDOW, bShow ? TRUE : FALSE, 0);
        if (!IsWindow(hWnd))
            return bWasVisible;
    }

    UINT uFlags = SWP_NOZORDER;
    if (!bActivate || bChild)
        uFlags |= SWP_NOACTIVATE;
    if (bShow && !bWasVisible)
        uFlags |= SWP_SHOWWINDOW;
    if (!bShow)
        uFlags |= SWP_HIDEWINDOW;
    RECT rc{};
    if (newState != oldState) {
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p == nullptr)
                return bWasVisible;
            // Saved before the state changes, as WndRectForState only reads rcNormal. Going from
            // maximised to minimised skips this and keeps the older normal rectangle.
            if (oldState == SHOWSTATE::Normal)
                p->rcNormal = p->rcWindow;
            // Remembers which state to go back to. Minimising from maximised sets it, and
            // minimising from normal clears it, so an old value can't send SW_RESTORE to the wrong
            // state.
            if (newState == SHOWSTATE::Minimized)
                p->bRestoreToMax = oldState == SHOWSTATE::Maximized;
        }
        // Must run between the two locked blocks, since it takes the lock itself and may send
        // WM_GETMINMAXINFO.
        rc = WndRectForState(hWnd, newState);
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p == nullptr)
                return bWasVisible;
            // The new state is stored before WndSetPos runs, so the handlers it calls and its own
            // test of WS_MINIMIZE already see it.
            p->dwStyle &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            if (newState == SHOWSTATE::Minimized)
                p->dwStyle |= WS_MINIMIZE;
            if (newState == SHOWSTATE::Maximized)
                p->dwStyle |= WS_MAXIMIZE;
        }
        // SWP_FRAMECHANGED has the client area worked out again even if the size happens to match.
        // SWP_STATECHANGED keeps WndSetPos from applying size limits or overwriting rcNormal.
        uFlags |= SWP_FRAMECHANGED | SWP_STATECHANGED;
        if (!bChild && bActivate)
            uFlags &= ~SWP_NOZORDER;
    } else {
        // rc is still empty here. With both flags WndSetPos fills in the present rectangle and
        // ignores it.
        uFlags |= SWP_NOMOVE | SWP_NOSIZE;
    }
    if (bShow && bWasVisible && newState == oldState) {
        // Already shown as asked: at most the activation changes.
        if (bActivate && !bChild && GetActiveWindow() != hWnd)
            WndActivate(hWnd, false);
        return TRUE;
    }
    // HWND_TOP takes effect only when SWP_NOZORDER was cleared above, which is for a top-level
    // window that changes state with activation.
    WndSetPos(hWnd, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, uFlags);
    // Minimising the active window passes activation on.
    if (IsWindow(hWnd) && newState == SHOWSTATE::Minimized && (nCmdShow == SW_MINIMIZE || nCmdShow == SW_FORCEMINIMIZE) &&
        GetActiveWindow() == hWnd)
        WndActivateOther(hWnd);
    return bWasVisible ? TRUE : FALSE;
}

// Goes to the normal state even if the window was maximised before it was minimised, as
// SW_SHOWNORMAL does not look at bRestoreToMax.
BOOL WINAPI OpenIcon(HWND hWnd)
{
    ShowWindow(hWnd, SW_SHOWNORMAL);
    return IsWindow(hWnd);
}

// Minimises the window and does not destroy it. The result tells whether the window still exists
// afterwards.
BOOL WINAPI CloseWindow(HWND hWnd)
{
    ShowWindow(hWnd, SW_MINIMIZE);
    return IsWindow(hWnd);
}

BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    if (lpwndpl == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = p->bRestoreToMax ? WPF_RESTORETOMAXIMIZED : 0;
    const SHOWSTATE s = WndStateLocked(*p);
    lpwndpl->showCmd = s == SHOWSTATE::Minimized   ? SW_SHOWMINIMIZED
                       : s == SHOWSTATE::Maximized ? SW_SHOWMAXIMIZED
                                                   : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = p->ptMin;
    lpwndpl->ptMaxPosition = p->ptMax;
    // In the normal state the present rectangle is the answer. When minimised or maximised, it is
    // the one ShowWindow saved on leaving the normal state.
    lpwndpl->rcNormalPosition = s == SHOWSTATE::Normal ? p->rcWindow : p->rcNormal;
    return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    // The length must match exactly, so the caller has to set it before the call.
    // GetWindowPlacement fills it in, and its result can be passed straight back.
    if (lpwndpl == nullptr || lpwndpl->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SHOWSTATE s = SHOWSTATE::Normal;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Everything is stored before the window is moved or shown, because ShowWindow reads these
        // fields through WndRectForState. ptMin needs its flag to be taken over, while ptMax is
        // stored in any case.
        p->rcNormal = lpwndpl->rcNormalPosition;
        if ((lpwndpl->flags & WPF_SETMINPOSITION) != 0)
            p->ptMin = lpwndpl->ptMinPosition;
        p->ptMax = lpwndpl->ptMaxPosition;
        p->bRestoreToMax = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
        s = WndStateLocked(*p);
    }
    // A normal window moves at once. Were it not moved first, maximising it below would save its
    // old rectangle over the rcNormal just stored. A minimised or maximised window is not moved
    // here and takes rcNormal up when it is next restored.
    if (s == SHOWSTATE::Normal) {
        const RECT& rc = lpwndpl->rcNormalPosition;
        WndSetPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The state is read again in ShowWindow. An unknown showCmd is refused there and leaves the
    // stored placement as it is; the result still tells only whether the window exists.
    ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    return IsWindow(hWnd);
}
