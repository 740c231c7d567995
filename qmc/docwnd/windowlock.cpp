// windowlock.cpp: the window lock over the frozen-window procedure, its suspension, the
// cancel flag and the wait cursor pair.
#include "docwnd/windowlock.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/inputseams.h"
#include "docwnd/screen.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "docwnd/wndstate.h"
#include "frame/childwnds.h"
#include "frame/docwndinfo.h"
#include "engine/enghooks.h"
#include "docwnd/winroutines.h"
#include "platform/win/cursor.h"
#include "engine/windowglue.h"

namespace {

// The document window of a frame (in its group view), or null.
HWND DocWindowOfFrame(HWND hFrame)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->groupView == nullptr)
        return nullptr;
    return GetDlgItem(pInfo->groupView, kVwDocClientId);
}

// The box-editing command that ends a box's edit (parameter 1).
constexpr WORD kProdCmdBoxEdit = 0x0121;

// Fills the child-window table with the main frame (entry 1), every document frame, its group
// view (with fGroups) and its document window, and freezes them. When they do not fit the
// table, no window is touched.
void LockWindows(bool fGroups)
{
    APPCHILDWNDS table{};
    table.aEntries[kAppChildMainIndex].hWnd = EngGetMainWnd();
    int c = kAppChildMainIndex + 1;
    bool fFits = true;
    int cFrames = 0;
    const auto add = [&](HWND h) {
        if (h == nullptr)
            return;
        if (c >= kAppChildWnds) {
            fFits = false;
            return;
        }
        table.aEntries[c++].hWnd = h;
    };
    if (const HWND hClient = EngCallHook(g_wndUpHooks.pfnMdiClient, nullptr); hClient != nullptr) {
        for (HWND h = GetWindow(hClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            if (EngCallHook(g_wndUpHooks.pfnIsDocFrame, FALSE, h) == FALSE)
                continue;
            if (++cFrames > kVwLockFramesMax) {
                fFits = false;
                break;
            }
            const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, h);
            add(h);
            if (fGroups && pInfo != nullptr)
                add(pInfo->groupView);
            add(DocWindowOfFrame(h));
        }
    }
    if (!fFits)
        return;
    table.cEntries = c;
    g_appChildWnds = table;
    EngCallHook(g_wndUpHooks.pfnFreezeWindows);
}

void NoteFocus()
{
    g_vwWnd.hLockFocus = g_vwInputSeams.fModal ? nullptr : GetFocus();
}

// Procedures back, paints and held messages delivered, the table emptied, the MDI client
// enabled and the focus back: the shared end of the lock and its suspension.
void TakeLockOff()
{
    VWWNDSTATE& w = g_vwWnd;
    w.fUnlocking = TRUE;
    if (!w.fLockSuspended)
        w.wLockPumpDepth = 0;
    if (const HWND hFind = EngCallHook(g_wndUpHooks.pfnFindReplaceDialog, nullptr); hFind != nullptr)
        EnableWindow(hFind, TRUE);
    EngCallHook(g_wndUpHooks.pfnThawWindows);
    g_appChildWnds = APPCHILDWNDS{};
    if (const HWND hClient = EngCallHook(g_wndUpHooks.pfnMdiClient, nullptr); hClient != nullptr)
        EnableWindow(hClient, TRUE);
    HWND hFocus = w.hLockFocus;
    w.hLockFocus = nullptr;
    if (hFocus == nullptr || !IsWindow(hFocus))
        hFocus = DocWindowOfFrame(EngCallHook(g_engHooks.pfnCurDocWnd, nullptr));
    if (hFocus != nullptr)
        SetFocus(hFocus);
    w.fUnlocking = FALSE;
}

}  // namespace

int CmdBeginWindowLock(int nValue)
{
    VWWNDSTATE& w = g_vwWnd;
    if (w.fUnlocking)
        return 0;
    if (w.cWindowLock++ > 0)
        return 0;
    w.nLockValue = nValue;
    // The shadow cursor's mode ends (stopped directly: the flush of a pending redraw would also
    // lower the refresh hold of the command that locks).
    if (VwShadowCursorMode())
        VwShadowCursorStop();
    if (w.wLockPumpDepth == 0 && !w.fLockSuspended)
        w.wLockPumpDepth = EngCallHook(g_wndUpHooks.pfnPumpDepth, WORD(0));
    // The focus is noted first: disabling the client takes it from the windows inside.
    NoteFocus();
    if (const HWND hClient = EngCallHook(g_wndUpHooks.pfnMdiClient, nullptr); hClient != nullptr)
        EnableWindow(hClient, FALSE);
    LockWindows(/*fGroups=*/true);
    if (const HWND hFind = EngCallHook(g_wndUpHooks.pfnFindReplaceDialog, nullptr); hFind != nullptr)
        EnableWindow(hFind, FALSE);
    return 0;
}

int CmdEndWindowLock()
{
    VWWNDSTATE& w = g_vwWnd;
    if (w.cWindowLock <= 0) {
        if (w.fLockSuspended && w.cLockSaved > 0)
            --w.cLockSaved;
        return 0;
    }
    if (--w.cWindowLock > 0 || w.fUnlocking)
        return 0;
    w.nLockValue = 0;
    TakeLockOff();
    // A tick of the main frame's timer that the lock swallowed.
    if (w.fLockTimerMissed) {
        w.fLockTimerMissed = FALSE;
        if (const HWND hMain = EngGetMainWnd(); hMain != nullptr)
            PostMessageA(hMain, WM_TIMER, 1, 0);
    }
    return 0;
}

void VwRestoreLockLevel(int nCount, int nValue)
{
    if (g_vwWnd.cWindowLock == nCount)
        return;
    g_vwWnd.cWindowLock = nCount + 1;
    g_vwWnd.nLockValue = nValue;
    CmdEndWindowLock();
}

void VwSuspendWindowLock()
{
    VWWNDSTATE& w = g_vwWnd;
    if (w.fLockSuspended)
        return;
    w.fLockSuspended = TRUE;
    if (w.cWindowLock > 0) {
        w.cLockSaved = w.cWindowLock;
        w.cWindowLock = 0;
        TakeLockOff();
    }
    if (const HWND hClient = EngCallHook(g_wndUpHooks.pfnMdiClient, nullptr); hClient != nullptr)
        InvalidateRect(hClient, nullptr, TRUE);
}

void VwResumeWindowLock()
{
    VWWNDSTATE& w = g_vwWnd;
    if (!w.fLockSuspended)
        return;
    w.fLockSuspended = FALSE;
    w.cWindowLock = w.cLockSaved;
    w.cLockSaved = 0;
    if (w.cWindowLock <= 0)
        return;
    // The focus is noted first: disabling the client takes it from the windows inside.
    NoteFocus();
    if (const HWND hClient = EngCallHook(g_wndUpHooks.pfnMdiClient, nullptr); hClient != nullptr)
        EnableWindow(hClient, FALSE);
    LockWindows(/*fGroups=*/false);
}

BOOL EdtWindowLocked()
{
    return g_vwWnd.cWindowLock > 0 ? TRUE : FALSE;
}

BOOL CmdPollCancel()
{
    if (!g_vwWnd.fUnlocking)
        (void)EngCallHook(g_wndUpHooks.pfnPumpMessages, 0, 0, 0);
    const BOOL f = g_vwWnd.fCancel;
    g_vwWnd.fCancel = FALSE;
    return f;
}

int VwSetCancelCommand(CQMToken* /*pToken*/)
{
    // In hide-bars mode Esc's cancel brings the bars back.
    if (EngCallHook(g_wndUpHooks.pfnHideBarsActive, FALSE)) {
        CQMToken tok(kCmdHideBars);
        tok.SetParamCount(1);
        tok.SetParamInteger(0, 0);
        return tok.Send();
    }
    if (EngCallHook(g_wndUpHooks.pfnMacroRuns, FALSE) && EngCallHook(g_wndUpHooks.pfnMacTakesCancel, FALSE))
        return 0;
    // A box being edited: its editing ends instead.
    if (EngCallHook(g_wndUpHooks.pfnGfxBoxEditorExists, FALSE)) {
        CmdCloseGraphicsToolWindow();
        CQMToken tok(kProdCmdBoxEdit);
        tok.SetParamCount(1);
        tok.SetParamInteger(0, 1);
        const int nResult = tok.Send();
        if (nResult == 0) {
            VwShowCaret(0);
            VwSetMouseCursor(kVwCursorReset);
        }
        return nResult;
    }
    g_vwWnd.fCancel = TRUE;
    return 0;
}

int VwClearCancelCommand(CQMToken* /*pToken*/)
{
    g_vwWnd.fCancel = FALSE;
    return 0;
}

void CmdBeginWaitCursor()
{
    if ((g_vwWnd.dwFlags & kVwWndLivePreview) != 0)
        return;
    VwSetMouseCursor(kVwCursorStock, IDC_WAIT);
}

void CmdEndWaitCursor()
{
    if ((g_vwWnd.dwFlags & kVwWndLivePreview) != 0)
        return;
    VwSetMouseCursor(kVwCursorShowCurrent);
    if (VwSetMouseCursor(kVwCursorIsSystem, IDC_WAIT) != 0)
        VwSetMouseCursor(kVwCursorStock, IDC_ARROW);
}
