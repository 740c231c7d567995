// mainloop.cpp: the reentrant message loop: its nesting count and close level, the outer loop of
// CQMApp::Run with its last-resort handling of engine exceptions, the nested rounds of
// EngPumpMessages, and the deferred idle actions.
#include "core/mainloop.h"

#include "cmdnumbers.h"
#include "commands/cmdseams.h"
#include "commands/seams.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/qmexception.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "files/backup.h"
#include "objects/loopseams.h"
#include "platform/afx/wnd.h"
#include "platform/vba/vbakit.h"

APPLOOPSTATE g_appLoop{};
APPDEFERRED g_appDeferred{};

namespace {

// Whether the message just pumped was the exit command.
bool AppIsExitCommand(const MSG& msg)
{
    return msg.message == WM_COMMAND && LOWORD(msg.wParam) == kCmdExitQuillmark;
}

// The loop without an application object: plain rounds over the queue, no idle work. The
// nested rounds that commands run before the application exists (and in tests of the
// commands) still let their messages through.
void AppPlainLoopBody(BOOL fWait, BOOL fContinueWhenIdle)
{
    MSG msg{};
    for (;;) {
        while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (fWait)
                WaitMessage();
            if (!fContinueWhenIdle)
                return;
        }
        do {
            if (!GetMessageA(&msg, nullptr, 0, 0)) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (g_appLoop.wPumpDepth > 0 && AppIsExitCommand(msg))
                return;
        } while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// Answers FALSE when the host's loop component ends the loop: each round asks it first.
bool AppHostLetsLoopGoOn(const CQMApp& app, BOOL fCloseOnUnwind, DWORD* pfEndedByHost)
{
    IVbaLoopComponent* pLoop = app.m_vbaHost.pLoop;
    if (pLoop == nullptr || pLoop->ContinueLoop(fCloseOnUnwind))
        return true;
    if (pfEndedByHost != nullptr)
        *pfEndedByHost = 1;
    return false;
}

void AppLoopBody(CQMApp& app, BOOL fWait, BOOL fIdleArg, BOOL fContinueWhenIdle, BOOL fCloseOnUnwind,
                 DWORD* pfEndedByHost)
{
    BOOL fIdle = fIdleArg;
    LONG lIdleCount = 0;
    MSG msg{};
    for (;;) {
        if (!AppHostLetsLoopGoOn(app, fCloseOnUnwind, pfEndedByHost))
            return;
        while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // A loop that idles below one that did not (a nested round without idle work)
            // starts its idle work again from count 0.
            if (fIdleArg && !g_appLoop.fIdlePrevRound) {
                fIdle = TRUE;
                lIdleCount = 0;
            }
            g_appLoop.fIdlePrevRound = fIdleArg;
            if (fIdle && fIdleArg) {
                if (!app.OnIdle(lIdleCount++))
                    fIdle = FALSE;
                continue;
            }
            if (fWait) {
                if (IVbaLoopComponent* pLoop = app.m_vbaHost.pLoop; pLoop != nullptr)
                    pLoop->OnLoopWait();
                WaitMessage();
            }
            if (!fContinueWhenIdle)
                return;
        }
        do {
            if (!app.PumpMessage()) {
                PostQuitMessage(static_cast<int>(app.m_msgCur.wParam));
                return;
            }
            if (app.IsIdleMessage(&app.m_msgCur)) {
                fIdle = TRUE;
                lIdleCount = 0;
            }
            if (g_appLoop.wPumpDepth > 0 && AppIsExitCommand(app.m_msgCur))
                return;
        } while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// The end of one loop level: the close level is cleared when this level set it, the count
// drops, and when it drops to the close level (the level that asked, or 0 once cleared) the
// recorded window is closed. An exception unwinding the loop closes nothing.
void AppLeaveLoopLevel(CQMApp* pApp, bool bClose)
{
    if (pApp == nullptr)
        return;
    CQMApp::VBAHOSTLOOP& host = pApp->m_vbaLoop;
    if (host.nLoopNesting == host.nCloseLevel)
        host.nCloseLevel = 0;
    --host.nLoopNesting;
    if (bClose && host.nLoopNesting == host.nCloseLevel && host.hWndToClose != nullptr)
        PostMessageA(host.hWndToClose, WM_CLOSE, 0, 0);
}

} // namespace

void AppMessageLoop(BOOL fWait, BOOL fIdle, BOOL fContinueWhenIdle, BOOL fCloseOnUnwind, DWORD* pfEndedByHost)
{
    CQMApp* pApp = AppGetApp();
    if (pApp != nullptr) {
        CQMApp::VBAHOSTLOOP& host = pApp->m_vbaLoop;
        ++host.nLoopNesting;
        if (fCloseOnUnwind && host.nCloseLevel == 0)
            host.nCloseLevel = host.nLoopNesting;
    }
    try {
        if (pApp != nullptr)
            AppLoopBody(*pApp, fWait, fIdle, fContinueWhenIdle, fCloseOnUnwind, pfEndedByHost);
        else
            AppPlainLoopBody(fWait, fContinueWhenIdle);
    } catch (...) {
        AppLeaveLoopLevel(AppGetApp() == pApp ? pApp : nullptr, false);
        throw;
    }
    AppLeaveLoopLevel(AppGetApp() == pApp ? pApp : nullptr, true);
}

int EngPumpMessages(int nWait, int nIdle)
{
    const WORD wDepth = ++g_appLoop.wPumpDepth;
    try {
        AppMessageLoop(nWait, nIdle, /*fContinueWhenIdle=*/FALSE, /*fCloseOnUnwind=*/TRUE, nullptr);
    } catch (...) {
        --g_appLoop.wPumpDepth;
        throw;
    }
    // The depth drops before a deferred unlock runs, so every path leaves it as it found it.
    --g_appLoop.wPumpDepth;
    if (wDepth <= g_vwWnd.wLockPumpDepth && g_vwWnd.cLockPendingEnd != 0) {
        g_vwWnd.cLockPendingEnd = 0;
        g_vwWnd.cWindowLock = 1;
        return CmdEndWindowLock();
    }
    return g_appLoop.wPumpDepth;
}

void EngResetStateWord()
{
    g_appDeferred.pfnCallback = nullptr;
}

void EngRunDeferredIdle()
{
    APPDEFERRED& d = g_appDeferred;
    if (d.fRunning)
        return;
    if ((g_dwAppMode & kAppModeInhibitMask) == kAppModeInhibitBits && ObjInputInhibited()) {
        d.pfnCallback = nullptr;
        return;
    }
    // The guard covers the nested round below: a deferred action that arrives during it
    // waits for the next call rather than running inside this one.
    d.fRunning = TRUE;
    struct GUARD {
        ~GUARD() { g_appDeferred.fRunning = FALSE; }
    } guard;
    if (void (*pfn)() = d.pfnCallback; pfn != nullptr) {
        d.pfnCallback = nullptr;
        pfn();
    }
    if (d.fPump) {
        EngPumpMessages(0, 0);
        ++g_vwWnd.cLockPendingEnd;
        d.fPump = FALSE;
    }
    if (d.fWaitCursorEnd) {
        CmdEndWaitCursor();
        d.fWaitCursorEnd = FALSE;
    }
    if (const HWND hWnd = d.hWndDestroy; hWnd != nullptr) {
        d.hWndDestroy = nullptr;
        // A disabled main window would pass the activation on to another program when the
        // destroyed window was its last enabled one.
        const BOOL bWasDisabled = g_hWndMain != nullptr && !IsWindowEnabled(g_hWndMain);
        if (g_hWndMain != nullptr)
            EnableWindow(g_hWndMain, TRUE);
        DestroyWindow(hWnd);
        if (bWasDisabled && IsWindow(g_hWndMain))
            EnableWindow(g_hWndMain, FALSE);
    }
    d.pfnCallback = nullptr;
    d.fRan = TRUE;
}

BOOL CQMApp::IsIdleMessage(MSG* pMsg)
{
    return CWinApp::IsIdleMessage(pMsg) && pMsg->message != WM_TIMER;
}

namespace {

// What the outer loop and the host's modal loop do with an engine exception that reached them:
// the flag, and the message of class 5.
void AppReportLoopException(CQMApp& app, const CQuillmarkException& e)
{
    app.m_bEngineExceptionCaught = TRUE;
    int nClass = 0;
    int nMessage = AppClassifyResult(e.GetCode(), &nClass);
    if (nMessage == 0)
        nMessage = kIdsErrEngineException;
    AppErrorSet(g_pAppErrorReport, kErrClassStop, nMessage, 0);
    AppErrorReport(g_pAppErrorReport, TRUE);
}

} // namespace

BOOL AppVbaMessageLoop()
{
    DWORD fEndedByHost = 0;
    try {
        AppMessageLoop(TRUE, TRUE, TRUE, FALSE, &fEndedByHost);
    } catch (const CQuillmarkException& e) {
        if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
            AppReportLoopException(*pApp, e);
    }
    return fEndedByHost != 0;
}

int CQMApp::Run()
{
    if (m_pMainWnd == nullptr && AfxOleGetUserCtrl())
        PostQuitMessage(0);
    try {
        AppMessageLoop(TRUE, TRUE, TRUE, TRUE, nullptr);
    } catch (const CQuillmarkException& e) {
        AppReportLoopException(*this, e);
        // The exit's clean-up asks about modified documents, but the loop is over: a Cancel
        // there could not keep the program running. The backup copies are written first, so
        // the next start offers them whatever the answer.
        try {
            FilRunTimedBackup(/*fForce=*/TRUE, /*fReport=*/TRUE);
        } catch (const CQuillmarkException&) {
        }
    }
    return ExitInstance();
}

void AppRestartIdle()
{
    g_appLoop.fIdlePrevRound = FALSE;
}
