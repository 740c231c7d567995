// freeze.cpp: the frozen windows' procedure, the list of windows destroyed while frozen and
// the queue of held messages that the end of the freeze replays.
#include "core/freeze.h"

#include "cmdnumbers.h"
#include "docwnd/cursors.h"
#include "docwnd/wndstate.h"
#include "frame/childwnds.h"
#include "platform/win/cursor.h"

BOOL g_fAppFreezing = FALSE;

namespace {

FREEZETABLE s_destroyed{};
std::vector<FREEZEMSG> s_held;

int ChildIndex(HWND hWnd)
{
    if (hWnd == nullptr)
        return -1;
    for (int i = 0; i < g_appChildWnds.cEntries && i < kAppChildWnds; ++i) {
        if (g_appChildWnds.aEntries[i].hWnd == hWnd)
            return i;
    }
    return -1;
}

// Moves every entry of the window to the destroyed list, so that its WM_NCDESTROY can still
// reach the procedure it had; answers that procedure.
WNDPROC MoveToDestroyed(HWND hWnd)
{
    WNDPROC pfnPrev = nullptr;
    for (int i = 0; i < g_appChildWnds.cEntries && i < kAppChildWnds; ++i) {
        APPCHILDWND& e = g_appChildWnds.aEntries[i];
        if (e.hWnd != hWnd)
            continue;
        pfnPrev = e.pfnPrev;
        if (s_destroyed.cEntries < kFreezeDestroyedMax)
            s_destroyed.aEntries[s_destroyed.cEntries++] = {hWnd, e.pfnPrev};
        e = APPCHILDWND{};
    }
    return pfnPrev;
}

LRESULT DestroyedWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NCDESTROY)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    for (int i = 0; i < s_destroyed.cEntries; ++i) {
        auto& e = s_destroyed.aEntries[i];
        if (e.hWnd != hWnd)
            continue;
        const WNDPROC pfnPrev = e.pfnPrev;
        e = {};
        return pfnPrev != nullptr ? CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam)
                                  : DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The two commands that make no sense after a long operation are dropped, not held.
bool IsDroppedCode(WPARAM wCode)
{
    const WORD w = LOWORD(wCode);
    return w == kCmdSetCancel || w == kCmdCtrlBreak;
}

} // namespace

LRESULT CALLBACK AppFrozenWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!g_fAppFreezing)
        return 0;
    const int i = ChildIndex(hWnd);
    if (i < 0)
        return DestroyedWindowMessage(hWnd, uMsg, wParam, lParam);
    const bool fMain = i == kAppChildMainIndex;
    WNDPROC pfnPrev = g_appChildWnds.aEntries[i].pfnPrev;
    switch (uMsg) {
    case WM_DESTROY:
        pfnPrev = MoveToDestroyed(hWnd);
        break;
    case WM_PAINT: {
        // Validated without drawing, the main frame's too: a paint left pending would come back
        // on every round of the queue, and a nested pump that runs until the queue is empty
        // would never return. The window is painted once the freeze ends.
        PAINTSTRUCT ps{};
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        g_appChildWnds.aEntries[i].fNeedsRepaint = TRUE;
        return 1;
    }
    case WM_SETCURSOR:
        if (!fMain)
            return 0;
        // The wait cursor stays up.
        VwSetMouseCursor(kVwCursorShowCurrent);
        VwSetMouseCursor(kVwCursorStock, IDC_WAIT);
        return 1;
    case WM_COMMAND:
    case WM_CHAR:
        if (IsDroppedCode(wParam))
            return 0;
        s_held.push_back({hWnd, uMsg, wParam, lParam});
        return 0;
    case kFreezeHeldMessageA:
    case kFreezeHeldMessageB:
        s_held.push_back({hWnd, uMsg, wParam, lParam});
        return 0;
    case WM_ERASEBKGND:
        if (hWnd == g_vwWnd.hCurWnd)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        break;
    case WM_TIMER:
        // A tick of the main frame's timer is posted again when the lock ends.
        if (fMain)
            g_vwWnd.fLockTimerMissed = TRUE;
        break;
    default:
        break;
    }
    if (fMain || pfnPrev == nullptr)
        return 0;
    return CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
}

BOOL AppFreezeMarkRepaint(HWND hWnd)
{
    const int i = hWnd != nullptr ? ChildIndex(hWnd) : -1;
    if (i < 0)
        return FALSE;
    g_appChildWnds.aEntries[i].fNeedsRepaint = TRUE;
    return TRUE;
}

void AppFreezeWindows()
{
    if (g_fAppFreezing)
        return;
    for (int i = 0; i < g_appChildWnds.cEntries && i < kAppChildWnds; ++i) {
        APPCHILDWND& e = g_appChildWnds.aEntries[i];
        if (e.hWnd == nullptr || !IsWindow(e.hWnd))
            continue;
        e.fNeedsRepaint = FALSE;
        e.pfnPrev = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(e.hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AppFrozenWndProc)));
    }
    g_fAppFreezing = TRUE;
}

void AppThawWindows()
{
    if (!g_fAppFreezing)
        return;
    g_fAppFreezing = FALSE;
    for (int i = 0; i < g_appChildWnds.cEntries && i < kAppChildWnds; ++i) {
        APPCHILDWND& e = g_appChildWnds.aEntries[i];
        if (e.hWnd == nullptr || !IsWindow(e.hWnd) || e.pfnPrev == nullptr)
            continue;
        SetWindowLongPtrA(e.hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(e.pfnPrev));
        if (e.fNeedsRepaint)
            InvalidateRect(e.hWnd, nullptr, /*bErase=*/FALSE);
        e.fNeedsRepaint = FALSE;
        e.pfnPrev = nullptr;
    }
    // The windows have their procedures back: what was held reaches them in its order, sent
    // at once; a window destroyed meanwhile misses its messages.
    std::vector<FREEZEMSG> held;
    held.swap(s_held);
    for (const FREEZEMSG& m : held) {
        if (IsWindow(m.hWnd))
            SendMessageA(m.hWnd, m.uMsg, m.wParam, m.lParam);
    }
    // A window destroyed while frozen has had its last message by now.
    s_destroyed = FREEZETABLE{};
}

const std::vector<FREEZEMSG>& AppFrozenHeldMessages() { return s_held; }
