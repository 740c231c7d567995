// windowlock.cpp: the window lock over the frozen-window procedure, its suspension, the
// cancel flag and the wait cursor pair.
#include "docwnd/windowlock.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/freeze.h"
#include "core/hidebars.h"
#include "core/token.h"
#include "core/mainloop.h"
#include "core/wndhelpers.h"
#include "dialogs/21/loopseams.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/inputseams.h"
#include "docwnd/screen.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/wndstate.h"
#include "frame/childwnds.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "graphics/keyseams.h"
#include "docwnd/winroutines.h"
#include "objects/cancelseams.h"
#include "objects/seams.h"
#include "platform/win/cursor.h"

namespace {

// The document window of a frame (in its group view), or null.
HWND DocWindowOfFrame(HWND hFrame)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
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
    table.aEntries[kAppChildMainIndex].hWnd = g_hWndMain;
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
    if (g_hWndMDIClient != nullptr) {
        for (HWND h = GetWindow(g_hWndMDIClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            if (!FrmIsDocFrame(h))
                continue;
            if (++cFrames > kVwLockFramesMax) {
                fFits = false;
                break;
            }
            const DOCWNDINFO* pInfo = FrmGetDocWndInfo(h);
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
    AppFreezeWindows();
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
    if (g_hDlgFindReplace != nullptr)
        EnableWindow(g_hDlgFindReplace, TRUE);
    AppThawWindows();
    g_appChildWnds = APPCHILDWNDS{};
    if (g_hWndMDIClient != nullptr)
        EnableWindow(g_hWndMDIClient, TRUE);
    HWND hFocus = w.hLockFocus;
    w.hLockFocus = nullptr;
    if (hFocus == nullptr || !IsWindow(hFocus))
        hFocus = DocWindowOfFrame(FrmCurDocWnd());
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
        w.wLockPumpDepth = g_appLoop.wPumpDepth;
    // The focus is noted first: disabling the client takes it from the windows inside.
    NoteFocus();
    if (g_hWndMDIClient != nullptr)
        EnableWindow(g_hWndMDIClient, FALSE);
    LockWindows(/*fGroups=*/true);
    if (g_hDlgFindReplace != nullptr)
        EnableWindow(g_hDlgFindReplace, FALSE);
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
        if (g_hWndMain != nullptr)
            PostMessageA(g_hWndMain, WM_TIMER, 1, 0);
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
    if (g_hWndMDIClient != nullptr)
        InvalidateRect(g_hWndMDIClient, nullptr, TRUE);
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
    if (g_hWndMDIClient != nullptr)
        EnableWindow(g_hWndMDIClient, FALSE);
    LockWindows(/*fGroups=*/false);
}

BOOL EdtWindowLocked()
{
    return g_vwWnd.cWindowLock > 0 ? TRUE : FALSE;
}

BOOL CmdPollCancel()
{
    if (!g_vwWnd.fUnlocking)
        EngPumpMessages(0, 0);
    const BOOL f = g_vwWnd.fCancel;
    g_vwWnd.fCancel = FALSE;
    return f;
}

int VwSetCancelCommand(CQMToken* /*pToken*/)
{
    // In hide-bars mode Esc's cancel brings the bars back.
    if (g_appHideBars.fActive) {
        CQMToken tok(kCmdHideBars);
        tok.SetParamCount(1);
        tok.SetParamInteger(0, 0);
        return tok.Send();
    }
    if ((g_objSeams.wMacState & (kMacPlaying | kMacRecording)) != 0 && MacTakesCancel())
        return 0;
    // A box being edited: its editing ends instead.
    if (g_gfxKeySeams.fEditorExists) {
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
