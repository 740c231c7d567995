// wndfocus.cpp: enabling, the keyboard focus, activation and the foreground, and mouse
// capture, with the messages Win32 sends as each moves.
#include "platform/win/msgqueue.h"
#include "platform/win/ids.h"
#include "platform/win/menuobj.h"
#include "platform/win/winerror.h"

#include <algorithm>

// Enabling, activation, focus and capture live as fields of the shared Wm() state, and each change
// is followed or accompanied by the messages that report it. Wm().lock covers only short reads and
// writes and is released before a message is sent or a hook runs, since handlers call back into
// these functions and the mutex is not recursive. A handler can destroy windows or move the focus,
// so state read earlier is looked up again afterwards. SetActiveWindow, SetForegroundWindow,
// WndActivateOther and SetFocus all change the active window through WndActivate, which in turn
// drops a focus left in an inactive window.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable)
{
    bool bWasDisabled = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        bWasDisabled = (p->dwStyle & WS_DISABLED) != 0;
        // The left side is the old state and the right side the wanted one. Disabling an enabled
        // window compares false with true and goes on; enabling it again compares false with false
        // and stops here.
        if (bWasDisabled == !bEnable)
            return bWasDisabled;          // no change, so no WM_ENABLE
        if (bEnable)
            p->dwStyle &= ~WS_DISABLED;
        else
            p->dwStyle |= WS_DISABLED;
        WndNotifyLocked();
    }
    if (!bEnable) {
        // A window being disabled stops any mode it is in and gives up the focus when it holds it
        // itself. A child holding the focus keeps it: a frame disabled for the length of a command
        // (the document switch does so) gets its keyboard back where it was when enabled again.
        SendMessageA(hWnd, WM_CANCELMODE, 0, 0);
        // The focus is read only after WM_CANCELMODE has been handled, because that handler may
        // have moved it.
        if (GetFocus() == hWnd)
            SetFocus(nullptr);
    }
    SendMessageA(hWnd, WM_ENABLE, bEnable, 0);
    // The handler may have destroyed the window: only hWnd is safe from here on.
    return bWasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    // Only the window's own flag counts, so an enabled child of a disabled parent still reports
    // TRUE.
    return p != nullptr && (p->dwStyle & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// ---- Activation ----

namespace {

// Copies the handles out under the lock so that the caller can send messages to them without
// holding it.
std::vector<HWND> WndThreadTopLevels(DWORD dwThreadId)
{
    std::vector<HWND> hs;
    std::lock_guard<std::mutex> guard(Wm().lock);
    for (HWND h : WndDesktopLocked()->children) {
        const WNDOBJ* p = WndFromHandleLocked(h);
        if (p->dwThreadId == dwThreadId && !p->bMessageOnly)
            hs.push_back(h);
    }
    return hs;
}

}  // namespace

// Makes hNew the active window, or none when it is null. It returns false, with nothing changed,
// for a child, a message-only or unknown window, or when a hook refuses. The old window is told
// first, then the shared state switches, then the threads and the new window hear of it.
bool WndActivate(HWND hNew, bool bMouse)
{
    HWND hOld = nullptr;
    bool bToTop = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        hOld = Wm().hActive;
        if (hNew == hOld)
            return true;
        if (hNew != nullptr) {
            const WNDOBJ* p = WndFromHandleLocked(hNew);
            if (p == nullptr || !WndIsTopLevelLocked(*p) || p->bMessageOnly)
                return false;
            const auto& v = WndDesktopLocked()->children;
            // The front of the desktop's children is the top of the z-order, so a window already
            // there is not moved.
            bToTop = !v.empty() && v.front() != hNew;
        }
    }
    // The hook is asked before any state changes or messages go out. Activating no window does not
    // ask it.
    if (hNew != nullptr && MsgHasHooks(WH_CBT)) {
        CBTACTIVATESTRUCT cbt{bMouse ? TRUE : FALSE, hOld};
        if (MsgCallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hNew), reinterpret_cast<LPARAM>(&cbt)) != 0)
            return false;
    }
    // The window comes to the top of the z-order before it hears it is active.
    if (bToTop)
        WndSetPos(hNew, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (hOld != nullptr && IsWindow(hOld)) {
        // hActive still names the old window while it handles these messages.
        SendMessageA(hOld, WM_NCACTIVATE, FALSE, 0);
        MenuBarSendNcPaint(hOld);
        SendMessageA(hOld, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(hOld) ? 1 : 0), reinterpret_cast<LPARAM>(hNew));
    }
    DWORD dwOldThread = 0;
    DWORD dwNewThread = 0;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDMGR& m = Wm();
        WNDOBJ* pNew = WndFromHandleLocked(hNew);
        // The handlers above may have destroyed the new window; then no window becomes active.
        if (hNew != nullptr && pNew == nullptr)
            hNew = nullptr;
        m.hActive = hNew;
        dwOldThread = m.dwActiveThread;
        dwNewThread = pNew != nullptr ? pNew->dwThreadId : 0;
        m.dwActiveThread = dwNewThread;
        if (pNew != nullptr && pNew->hOwner != nullptr)
            if (WNDOBJ* pOwner = WndFromHandleLocked(pNew->hOwner))
                pOwner->hLastActivePopup = hNew;
        WndNotifyLocked();
    }
    // WM_ACTIVATEAPP tells every top-level window of a thread when activation enters or
    // leaves that thread's windows.
    if (dwOldThread != dwNewThread) {
        // Thread 0 stands for no active window. Going from thread 5 to none tells thread 5's
        // windows FALSE with 0 as the other thread, and skips the second loop.
        if (dwOldThread != 0)
            for (HWND h : WndThreadTopLevels(dwOldThread))
                SendMessageA(h, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(dwNewThread));
        if (dwNewThread != 0)
            for (HWND h : WndThreadTopLevels(dwNewThread))
                SendMessageA(h, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(dwOldThread));
    }
    if (hNew != nullptr && IsWindow(hNew)) {
        SendMessageA(hNew, WM_NCACTIVATE, TRUE, 0);
        MenuBarSendNcPaint(hNew);
        // DefWindowProcA answers this by focusing the window unless it is minimised. hActive is
        // already set, so that SetFocus does not activate it a second time.
        SendMessageA(hNew, WM_ACTIVATE, MAKEWPARAM(bMouse ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hNew) ? 1 : 0),
                     reinterpret_cast<LPARAM>(hOld));
    }
    // The focus never stays in a window that is no longer active.
    HWND hFocus = GetFocus();
    if (hFocus != nullptr) {
        HWND hTop = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            hTop = WndTopLevelLocked(hFocus);
        }
        // Compared with the current active window, not hNew, since a handler may have activated
        // another one meanwhile.
        if (hTop != GetActiveWindow())
            SetFocus(nullptr);
    }
    return true;
}

void WndActivateOther(HWND hWndGoing)
{
    HWND hNext = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* pGoing = WndFromHandleLocked(hWndGoing);
        // A successor must be visible, enabled and not minimised, and must not be owned by the
        // window that is going.
        const auto fnEligible = [hWndGoing](const WNDOBJ* p) {
            return p != nullptr && p->hWnd != hWndGoing && !p->bMessageOnly && (p->dwStyle & WS_VISIBLE) != 0 &&
                   (p->dwStyle & (WS_DISABLED | WS_MINIMIZE)) == 0 && p->hOwner != hWndGoing;
        };
        // The owner first, as a dialog going away gives activation back to its owner.
        if (pGoing != nullptr && fnEligible(WndFromHandleLocked(pGoing->hOwner)))
            hNext = pGoing->hOwner;
        for (HWND h : WndDesktopLocked()->children) {
            if (hNext != nullptr)
                break;
            if (fnEligible(WndFromHandleLocked(h)))
                hNext = h;
        }
    }
    // With no eligible window hNext is still null, which leaves no window active.
    WndActivate(hNext, false);
}

HWND WINAPI SetActiveWindow(HWND hWnd)
{
    HWND hOld = nullptr;
    HWND hTop = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        hOld = Wm().hActive;
        if (hWnd != nullptr) {
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p == nullptr) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            if (p->dwThreadId != GetCurrentThreadId()) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
            hTop = WndTopLevelLocked(hWnd);
        }
    }
    // A child was resolved to its top-level window above, while a null hWnd leaves hTop null and
    // deactivates.
    if (!WndActivate(hTop, false))
        return nullptr;
    return hOld;
}

HWND WINAPI GetActiveWindow()
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return Wm().hActive;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd)
{
    HWND hTop = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        if (WndFromHandleLocked(hWnd) == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        hTop = WndTopLevelLocked(hWnd);
    }
    // Unlike SetActiveWindow, this accepts a window of another thread.
    return WndActivate(hTop, false) ? TRUE : FALSE;
}

HWND WINAPI GetForegroundWindow()
{
    // One hActive serves all threads, so the foreground and the active window are the same here.
    return GetActiveWindow();
}

// ---- Focus ----

HWND WINAPI SetFocus(HWND hWnd)
{
    HWND hOld = GetFocus();
    if (hWnd == nullptr) {
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            // Cleared before WM_KILLFOCUS goes out, so the handler already sees no focus.
            Wm().hFocus = nullptr;
        }
        if (hOld != nullptr)
            SendMessageA(hOld, WM_KILLFOCUS, 0, 0);
        return hOld;
    }
    HWND hTop = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || hWnd == Wm().hDesktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if (p->dwThreadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        hTop = WndTopLevelLocked(hWnd);
    }
    if (hWnd == hOld)
        return hOld;
    if (MsgHasHooks(WH_CBT) &&
        MsgCallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(hOld)) != 0)
        return nullptr;
    // Focus in another top-level window activates that window first.
    if (GetActiveWindow() != hTop) {
        if (!WndActivate(hTop, false))
            return nullptr;
        if (!IsWindow(hWnd))
            return nullptr;
    }
    // Activation may have moved the focus. If it was in frame A and hWnd is a child of frame B,
    // B's default WM_ACTIVATE handling focuses B itself; hPrev is then B, which gets WM_KILLFOCUS,
    // while the caller still gets the window from A.
    HWND hPrev = GetFocus();
    if (hPrev == hWnd)
        return hOld;
    if (hPrev != nullptr)
        SendMessageA(hPrev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // The WM_KILLFOCUS handler may have destroyed hWnd.
        if (WndFromHandleLocked(hWnd) == nullptr)
            return nullptr;
        Wm().hFocus = hWnd;
        WndNotifyLocked();
    }
    SendMessageA(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hPrev), 0);
    return hOld;
}

HWND WINAPI GetFocus()
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return Wm().hFocus;
}

// ---- Capture ----

HWND WINAPI SetCapture(HWND hWnd)
{
    HWND hOld = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        if (WndFromHandleLocked(hWnd) == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        hOld = Wm().hCapture;
        Wm().hCapture = hWnd;
    }
    // Capturing again for the same window sends nothing; otherwise the loser learns who took the
    // capture.
    if (hOld != nullptr && hOld != hWnd)
        SendMessageA(hOld, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return hOld;
}

BOOL WINAPI ReleaseCapture()
{
    HWND hOld = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        hOld = Wm().hCapture;
        // Cleared before the message, so a handler that calls ReleaseCapture again finds no
        // capture and the calls do not recurse.
        Wm().hCapture = nullptr;
    }
    if (hOld != nullptr)
        SendMessageA(hOld, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture()
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return Wm().hCapture;
}
