// idle.cpp: CQMApp::OnIdle and the start-up stages it runs one per call before start-up is
// complete: the main window shown, backups offered, timers and the macro system started.
#include "core/idle.h"

#include "bars/loopseams.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/broker.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/idlejobs.h"
#include "core/senders.h"
#include "core/startdocs.h"
#include "core/mainloop.h"
#include "core/shutdown.h"
#include "core/settingreaders.h"
#include "docwnd/loopseams.h"
#include "files/backup.h"
#include "files/loopseams.h"
#include "files/templatestores.h"
#include "format/loopseams.h"
#include "frame/mainservices.h"
#include "objects/loopseams.h"
#include "platform/maker/tvxctl/welcome.h"
#include "platform/maker/wres/wres.h"
#include "platform/userdirs.h"
#include "platform/vba/vbakit.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/registry.h"
#include "platform/win/waitable.h"
#include "reference/compare.h"
#include "reference/loopseams.h"
#include "tools/loopseams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

LONG AppReadLong(const BYTE* p)
{
    return static_cast<LONG>(static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
                             static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24);
}

// Stage 0: the main window appears, with its saved show command, or hidden for an embedded
// start (whose show command is 0).
void AppStageShowMainWindow(CQMApp& app)
{
    int nShow = SW_HIDE;
    if (app.m_nCmdShow != 0) {
        AppIdleStep(13);
        AppIdleStep(14);
        AppIdleStep(17);
        nShow = AppReadFramePosition().nShowCmd;
    }
    if (WLCWelcomeWindowUp()) {
        WLCEndWelcomeWindow();
    } else if (LPSTR pszTitle = WresLoadString(kWresModuleLanguage, kStrAppTitle); pszTitle != nullptr) {
        SetWindowTextA(g_hWndMain, pszTitle);
        WresFreeString(pszTitle);
    }
    ShowWindow(g_hWndMain, nShow);
    UpdateWindow(g_hWndMain);
    AppIdleStep(16);
}

// Stage 7: timer 1 of the main window runs the timed backup.
void AppStageBackupTimer()
{
    const APPFILESETTINGS& s = g_appFileSettings;
    const int nMinutes = static_cast<SHORT>(s.wBackupMinutes);
    if (!s.fTimedBackup || nMinutes <= 0)
        return;
    VwSetBackupTimer(static_cast<WORD>(nMinutes));
}

// Stage 8: a comparison the command line asked for.
void AppStageCompare()
{
    if (LPCSTR pszCpr = AppSwitchValue(kAppSwitchNames[kSwitchCpr]); pszCpr != nullptr)
        CmpStartCompare(pszCpr);
    if (LPCSTR pszCprOpt = AppSwitchValue(kAppSwitchNames[kSwitchCprOpt]); pszCprOpt != nullptr)
        RefOpenCompareOptions(pszCprOpt);
}

// Stage 9: the object broker serves the user's documents folder.
void AppStageBroker()
{
    if (AppSwitchGiven(kAppSwitchNames[kSwitchNoPreload]))
        return;
    const std::string strFolder = PlatUserDataDir() + "/Documents";
    const int cch = MultiByteToWideChar(CP_ACP, 0, strFolder.c_str(), -1, nullptr, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(std::max(cch, 1)));
    MultiByteToWideChar(CP_ACP, 0, strFolder.c_str(), -1, wide.data(), cch);
    std::vector<WCHAR16> folder(wide.begin(), wide.end());
    SysBrokerThreadStart(folder.data(), 0);
}

} // namespace

void AppVbaHostIdle(BOOL* pfMore, BOOL fPeriodic, BOOL fPriority, BOOL fNonPeriodic)
{
    BOOL fMore = FALSE;
    const CQMApp* pApp = AppGetApp();
    if (IVbaLoopComponent* pLoop = pApp != nullptr ? pApp->m_vbaHost.pLoop : nullptr; pLoop != nullptr) {
        if (fPeriodic)
            fMore = pLoop->DoIdle(kVbaIdlePeriodic);
        if (!fMore && fPriority)
            fMore = pLoop->DoIdle(kVbaIdlePriority);
        if (!fMore && fNonPeriodic)
            fMore = pLoop->DoIdle(kVbaIdleNonPeriodic);
    }
    if (pfMore != nullptr)
        *pfMore = fMore;
}

APPFRAMEPOS AppReadFramePosition()
{
    APPFRAMEPOS pos{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, SW_SHOWMAXIMIZED, 0};
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppFramePositionKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return pos;
    BYTE ab[kAppFramePositionSize] = {};
    DWORD cb = sizeof ab;
    DWORD dwType = 0;
    const LSTATUS st = RegQueryValueExA(hKey, kAppFramePositionValue, nullptr, &dwType, ab, &cb);
    RegCloseKey(hKey);
    if (st != ERROR_SUCCESS || cb != kAppFramePositionSize)
        return pos;
    return APPFRAMEPOS{AppReadLong(ab), AppReadLong(ab + 4), AppReadLong(ab + 8), AppReadLong(ab + 12),
                       AppReadLong(ab + 16), AppReadLong(ab + 20)};
}

BOOL CQMApp::AppRunStartupStage(LONG nStage)
{
    switch (nStage) {
    case 0:
        AppStageShowMainWindow(*this);
        break;
    case 1:
        if (!m_bRunEmbedded)
            AppRecoverBackups();
        break;
    case 3:
        PrfApplyPendingOptions();
        break;
    case 4:
        FilLoadDefaultTemplate();
        break;
    case 5:
        FmtLoadCodeSizes();
        break;
    case 6:
        MacStartSystemWindow(g_objLoopSeams.fMacSystemWindow);
        break;
    case 7:
        AppStageBackupTimer();
        break;
    case 8:
        AppStageCompare();
        break;
    case 9:
        AppStageBroker();
        break;
    case kAppLastStartupStage:
        m_bStartupComplete = TRUE;
        if (!m_bRunEmbedded && !m_bRunAutomated)
            (void)FrmStartDrawerPanel(g_hWndMain);
        BarRefreshAll();
        // The idle jobs that start-up raised (the ruler's and the bars' updates among them) run
        // in the round this message opens, not at the user's first input.
        PostMessageA(g_hWndMain, WM_NULL, 0, 0);
        return FALSE;
    default:
        break;
    }
    return TRUE;
}

BOOL CQMApp::OnIdle(LONG lCount)
{
    if (m_bStartupComplete && lCount <= 1) {
        if (lCount == 0) {
            // While the user types, the idle jobs wait for a pause; after mouse input they
            // follow at once. Input that comes meanwhile is handled here and the wait starts
            // again: ending the round on it would leave the loop asleep until the next message,
            // with typed characters unflushed and the jobs (the status boxes, the clock) not run.
            // The pause is one without input: a timer's tick or a paint handled meanwhile does not
            // start it again, or a timer faster than the pause (a shown tool tip's) would keep the
            // jobs from ever running.
            DWORD dwPauseStart = GetTickCount();
            for (;;) {
                // Typed characters go in as one command; the idle round ends there, and the
                // message posted opens the next one, so that the jobs the typing raised (the bars
                // following the insertion point) run at this pause and not at the next key.
                if (VwFlushTypedChars() != 0) {
                    PostMessageA(g_hWndMain, WM_NULL, 0, 0);
                    return FALSE;
                }
                if (AppExiting())
                    return FALSE;
                if (g_appLoop.fMouseInput)
                    break;
                const DWORD dwPaused = GetTickCount() - dwPauseStart;
                if (dwPaused >= kAppIdleInputWaitMs ||
                    MsgWaitForMultipleObjects(0, nullptr, FALSE, kAppIdleInputWaitMs - dwPaused, QS_ALLINPUT) !=
                        WAIT_OBJECT_0)
                    break;
                bool bInput = false;
                MSG msg{};
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                    // The loop's own checks must see these: pumped here, a WM_QUIT would be
                    // lost and the exit command would not end a nested round.
                    if (msg.message == WM_QUIT)
                        return FALSE;
                    if (g_appLoop.wPumpDepth > 0 && msg.message == WM_COMMAND && LOWORD(msg.wParam) == kCmdExitQuillmark)
                        return FALSE;
                    if (!PumpMessage()) {
                        PostQuitMessage(static_cast<int>(m_msgCur.wParam));
                        return FALSE;
                    }
                    if (IsIdleMessage(&m_msgCur))
                        bInput = true;
                }
                if (bInput)
                    dwPauseStart = GetTickCount();
            }
        }
        // The host's answer is not used: the framework's idle time follows whatever it says.
        AppVbaHostIdle(nullptr, /*fPeriodic=*/lCount != 1, /*fPriority=*/lCount > 0, /*fNonPeriodic=*/lCount > 0);
        CWinApp::OnIdle(lCount);
        return TRUE;
    }
    if (!g_vwWnd.fIdleEnabled)
        return FALSE;
    if (m_bStartupComplete)
        return AppIdleStep(static_cast<int>(lCount)) != 0;
    const LONG nStage = m_nStartupStage++;
    if (nStage > kAppLastStartupStage)
        return TRUE;
    return AppRunStartupStage(nStage);
}
