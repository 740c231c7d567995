// ncloop.cpp: the caption presses and the move and size loops of framed child windows.
#include "platform/win/ncloop.h"

#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/msgqueue.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"

#include <algorithm>

namespace {

// Pixels one arrow key moves or sizes by in the keyboard loop.
constexpr int kKeyStep = 8;

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    const HWND hParent = GetParent(hWnd);
    // The RECT is mapped as two POINTs, its corners. Without a parent the rectangle stays in
    // screen coordinates.
    if (hParent != nullptr)
        MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The GET_*_LPARAM macros sign-extend each half, so a point left of or above the primary screen
// stays negative: 0xFFF6 gives -10, not 65526.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The track limits of WM_GETMINMAXINFO, with the layer's defaults.
MINMAXINFO Limits(HWND hWnd)
{
    MINMAXINFO mmi{};
    // The defaults go in before the message is sent, so a window that leaves the structure alone
    // gets them back unchanged.
    mmi.ptMinTrackSize = POINT{WndMetric(kWmMinTrackX), WndMetric(kWmMinTrackY)};
    mmi.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
    SendMessageA(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

// The rectangle sized from the edges of nEdge (WMSZ_*) by the distance d, within the limits: an
// edge that would make it too small or too large stops there, the opposite edge stays.
RECT SizedRect(const RECT& rc0, UINT nEdge, POINT d, const MINMAXINFO& mmi)
{
    RECT rc = rc0;
    const bool bLeft = nEdge == WMSZ_LEFT || nEdge == WMSZ_TOPLEFT || nEdge == WMSZ_BOTTOMLEFT;
    const bool bRight = nEdge == WMSZ_RIGHT || nEdge == WMSZ_TOPRIGHT || nEdge == WMSZ_BOTTOMRIGHT;
    const bool bTop = nEdge == WMSZ_TOP || nEdge == WMSZ_TOPLEFT || nEdge == WMSZ_TOPRIGHT;
    const bool bBottom = nEdge == WMSZ_BOTTOM || nEdge == WMSZ_BOTTOMLEFT || nEdge == WMSZ_BOTTOMRIGHT;
    const LONG cxMin = mmi.ptMinTrackSize.x;
    // The maximum is raised to at least the minimum because std::clamp needs its lower bound not
    // to exceed its upper one; a window answering min 200 and max 100 is held at 200.
    const LONG cxMax = std::max(cxMin, mmi.ptMaxTrackSize.x);
    const LONG cyMin = mmi.ptMinTrackSize.y;
    const LONG cyMax = std::max(cyMin, mmi.ptMaxTrackSize.y);
    // Each edge is clamped against the opposite edge of rc0. With left 100, right 300, a minimum
    // width of 120 and d.x = 150, the left edge wants 250 but stops at 300 - 120 = 180.
    if (bLeft)
        rc.left = std::clamp(rc0.left + d.x, rc0.right - cxMax, rc0.right - cxMin);
    if (bRight)
        rc.right = std::clamp(rc0.right + d.x, rc0.left + cxMin, rc0.left + cxMax);
    if (bTop)
        rc.top = std::clamp(rc0.top + d.y, rc0.bottom - cyMax, rc0.bottom - cyMin);
    if (bBottom)
        rc.bottom = std::clamp(rc0.bottom + d.y, rc0.top + cyMin, rc0.top + cyMax);
    return rc;
}

void Place(HWND hWnd, const RECT& rc)
{
    // The rectangle must be in the parent's client coordinates, as RectInParent gives it, since
    // that is how SetWindowPos reads a child's position.
    SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Updating the parent paints what the window has just uncovered at once, without waiting for a
    // WM_PAINT to come through the loop.
    UpdateWindow(GetParent(hWnd) != nullptr ? GetParent(hWnd) : hWnd);
}

// The edge an arrow key picks in the keyboard size loop.
UINT EdgeOfKey(WPARAM wKey)
{
    switch (wKey) {
    case VK_LEFT: return WMSZ_LEFT;
    case VK_RIGHT: return WMSZ_RIGHT;
    case VK_UP: return WMSZ_TOP;
    case VK_DOWN: return WMSZ_BOTTOM;
    // The WMSZ_ codes start at 1, so 0 is free to mean that no edge is chosen.
    default: return 0;
    }
}

POINT StepOfKey(WPARAM wKey)
{
    // At most one axis is non-zero, so WndMoveSizeLoop can add x and y to tell an arrow from other
    // keys without the two cancelling out.
    switch (wKey) {
    case VK_LEFT: return POINT{-kKeyStep, 0};
    case VK_RIGHT: return POINT{kKeyStep, 0};
    case VK_UP: return POINT{0, -kKeyStep};
    case VK_DOWN: return POINT{0, kKeyStep};
    default: return POINT{0, 0};
    }
}

// Tracks a press on a caption box: true when the button is released over the same box.
bool TrackBox(HWND hWnd, UINT uHit)
{
    // The capture brings the mouse here even when the pointer leaves the window. Losing it to
    // another window ends the loop and counts as no click.
    SetCapture(hWnd);
    bool bOver = true;
    MSG msg{};
    while (GetCapture() == hWnd && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
            const POINT pt = msg.pt;
            bOver = static_cast<UINT>(SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y))) == uHit;
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
            const POINT pt = msg.pt;
            // Only the release point decides, so a press may slide off the box and come back and
            // still count. The hit test takes screen coordinates, which msg.pt already holds.
            bOver = static_cast<UINT>(SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y))) == uHit;
            ReleaseCapture();
            return bOver;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        // Other mouse messages are swallowed during the press; what remains, such as paints and
        // timers, is dispatched so the windows stay alive.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
            continue;
        DispatchMessageA(&msg);
    }
    // The capture is released only while it is still this window's, so a window that took it over
    // keeps it.
    if (GetCapture() == hWnd)
        ReleaseCapture();
    return false;
}

}  // namespace

RECT WndMinimizedCaptionRect(DWORD dwStyle, int cxWindow, int cyWindow)
{
    // WS_CAPTION is made of two bits, so it is compared whole: a window with only WS_BORDER has
    // one of them and must not pass.
    if ((dwStyle & WS_CHILD) == 0 || (dwStyle & WS_MINIMIZE) == 0 || (dwStyle & WS_CAPTION) != WS_CAPTION)
        return RECT{};
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);
    // The result is relative to the window's top left corner. A 160 by 24 window with edges of 2
    // gives {2, 2, 158, 22}; one too small to leave any inside gives an empty rectangle.
    RECT rc{cxEdge, cyEdge, cxWindow - cxEdge, cyWindow - cyEdge};
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return RECT{};
    return rc;
}

bool WndIsFramedChild(HWND hWnd)
{
    // Takes the window manager's lock itself, a plain std::mutex, so a caller must not already
    // hold it.
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    return p != nullptr && WndDrawsOwnFrameLocked(*p);
}

void WndNcLButtonDown(HWND hWnd, UINT uHit, LPARAM lParam)
{
    switch (uHit) {
    case HTCAPTION:
        // The low bits of the command carry the hit code; a non-zero code is what WndMoveSizeLoop
        // takes as a drag by mouse.
        SendMessageA(hWnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        return;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The HT and WMSZ edge codes run in the same order, so a shift converts them: HTTOPRIGHT
        // is 14, and 14 - 10 + 1 = 5, which is WMSZ_TOPRIGHT.
        SendMessageA(hWnd, WM_SYSCOMMAND, SC_SIZE | (uHit - HTLEFT + WMSZ_LEFT), lParam);
        return;
    case HTMINBUTTON:
        // A minimised window's minimise box is its restore box.
        if (TrackBox(hWnd, uHit))
            SendMessageA(hWnd, WM_SYSCOMMAND, IsIconic(hWnd) ? SC_RESTORE : SC_MINIMIZE, lParam);
        return;
    case HTMAXBUTTON:
        if (TrackBox(hWnd, uHit))
            SendMessageA(hWnd, WM_SYSCOMMAND, IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return;
    case HTCLOSE:
        if (TrackBox(hWnd, uHit))
            SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return;
    case HTSYSMENU: {
        const HMENU hMenu = GetSystemMenu(hWnd, FALSE);
        if (hMenu == nullptr)
            return;
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        // The menu opens just below the caption, inside the left frame, whose thickness depends on
        // whether the window can be sized.
        const int nFrame = (GetWindowLongA(hWnd, GWL_STYLE) & WS_THICKFRAME) != 0 ? WndMetric(kWmFrame) : WndMetric(kWmBorder);
        // With TPM_RETURNCMD the chosen command comes back as the result instead of being posted,
        // so it is sent on below; 0 means nothing was chosen.
        const int nCmd = TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN, rc.left + nFrame,
                                        rc.top + nFrame + WndMetric(kWmCaption), 0, hWnd, nullptr);
        if (nCmd != 0)
            SendMessageA(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(nCmd), 0);
        return;
    }
    default:
        return;
    }
}

void WndNcLButtonDblClk(HWND hWnd, UINT uHit)
{
    if (uHit != HTCAPTION)
        return;
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    // Restoring is tried first and needs no maximise box, so a minimised or maximised window
    // without one can still be brought back.
    if (IsZoomed(hWnd) || IsIconic(hWnd))
        SendMessageA(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    else if ((dwStyle & WS_MAXIMIZEBOX) != 0)
        SendMessageA(hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

// Runs a modal loop until the button is released, Enter is pressed or the action is cancelled, and
// answers whether the window ended up with a different rectangle. A uCode of 0 means the keyboard
// drives it; otherwise the mouse does and, when sizing, uCode is the WMSZ_ edge.
bool WndMoveSizeLoop(HWND hWnd, bool bSize, UINT uCode, LPARAM lParam)
{
    // A maximised window can be neither moved nor sized; a minimised one can be moved but not
    // sized.
    if (!IsWindow(hWnd) || IsZoomed(hWnd) || (bSize && IsIconic(hWnd)))
        return false;
    const RECT rcStart = RectInParent(hWnd);
    const MINMAXINFO mmi = Limits(hWnd);
    const bool bMouse = uCode != 0;
    POINT ptStart{};
    if (bMouse)
        ptStart = PointOf(lParam);
    else
        GetCursorPos(&ptStart);
    UINT nEdge = bSize && bMouse ? uCode : 0;
    POINT dKeys{0, 0};
    RECT rcNow = rcStart;
    SetCapture(hWnd);
    SendMessageA(hWnd, WM_ENTERSIZEMOVE, 0, 0);
    bool bDone = false;
    bool bCancelled = false;
    MSG msg{};
    // A dispatched message may destroy the window, so it is checked again before each wait.
    while (!bDone && IsWindow(hWnd) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            if (bMouse) {
                // Where the pointer was when it moved, not where it is now.
                const POINT pt = msg.pt;
                // The distance is always taken from the start and applied to rcStart, so clamped
                // steps leave no drift: after overshooting a limit, the edge moves again only once
                // the pointer is back at it.
                const POINT d{pt.x - ptStart.x, pt.y - ptStart.y};
                RECT rc = rcStart;
                if (bSize)
                    rc = SizedRect(rcStart, nEdge, d, mmi);
                else
                    OffsetRect(&rc, d.x, d.y);
                if (!EqualRect(&rc, &rcNow)) {
                    rcNow = rc;
                    Place(hWnd, rcNow);
                }
            }
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            if (bMouse)
                bDone = true;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                bCancelled = true;
                bDone = true;
            } else if (msg.wParam == VK_RETURN) {
                bDone = true;
            } else if (!bMouse && StepOfKey(msg.wParam).x + StepOfKey(msg.wParam).y != 0) {
                // The first arrow of a keyboard size picks the edge that follows the arrows.
                if (bSize && nEdge == 0) {
                    // This key press only chooses the edge and moves nothing: Right pressed twice
                    // picks the right edge, then moves it by 8.
                    nEdge = EdgeOfKey(msg.wParam);
                    break;
                }
                const POINT step = StepOfKey(msg.wParam);
                dKeys.x += step.x;
                dKeys.y += step.y;
                RECT rc = rcStart;
                if (bSize)
                    rc = SizedRect(rcStart, nEdge, dKeys, mmi);
                else
                    OffsetRect(&rc, dKeys.x, dKeys.y);
                // A step the limits refuse is not counted.
                if (EqualRect(&rc, &rcNow)) {
                    // Without this, presses against a limit would pile up and need as many presses
                    // back before the edge moved. It also drops arrows across the chosen edge,
                    // such as Up while the right edge is being sized.
                    dKeys.x -= step.x;
                    dKeys.y -= step.y;
                } else {
                    rcNow = rc;
                    Place(hWnd, rcNow);
                }
            }
            break;
        case WM_CANCELMODE:
            bCancelled = true;
            bDone = true;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_NCLBUTTONDOWN:
            // These are swallowed so that typing and clicks during the loop do not reach a window.
            break;
        default:
            DispatchMessageA(&msg);
            break;
        }
        // Something handled above may have taken the capture; the loop then counts as cancelled.
        // The bDone test keeps an already finished move from being undone.
        if (GetCapture() != hWnd && !bDone) {
            bCancelled = true;
            bDone = true;
        }
    }
    if (GetCapture() == hWnd)
        ReleaseCapture();
    // A destroyed window gets no WM_EXITSIZEMOVE and counts as unchanged.
    if (!IsWindow(hWnd))
        return false;
    if (bCancelled && !EqualRect(&rcNow, &rcStart)) {
        // Resetting rcNow as well makes the final comparison answer false after a cancel.
        rcNow = rcStart;
        Place(hWnd, rcStart);
    }
    SendMessageA(hWnd, WM_EXITSIZEMOVE, 0, 0);
    return !EqualRect(&rcNow, &rcStart);
}
