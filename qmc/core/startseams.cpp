// startseams.cpp: recording stand-ins for the start-up routines of the application core that
// are not built yet.
#include "core/startseams.h"

#include "core/app.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "engine/seamlog.h"
#include "platform/win/winuser.h"

#include <cstring>

APPSTARTSETTINGS g_appStartSettings{};
char g_szShellOpenSeamLast[0x10000];
int g_nShellOpenSeamCalls = 0;

// SEAM: the settings bootstrap also creates the error report, loads the application title and
// reads every setting from the registry; this keeps only what start-up itself relies on.
BOOL AppInitSettings(LPCSTR lpCmdLine, int* pnCmdShow)
{
    EngSeamRecord("AppInitSettings");
    if (g_appStartSettings.bInitSettingsFails)
        return FALSE;
    if (!AppParseCommandSwitches(lpCmdLine))
        return FALSE;
    CQMApp* pApp = AppGetApp();
    if (pApp != nullptr && pApp->m_bRunEmbedded)
        *pnCmdShow = 0;
    if (pApp != nullptr)
        pApp->AddIdleTask(new CStartupIdleTask(*pnCmdShow));
    return TRUE;
}

// SEAM: the start-up task will read the settings, set up the display and open the first
// document; the stand-in only ends start-up's active phase, as the task does at its end.
int AppCompleteStartup()
{
    EngSeamRecord("AppCompleteStartup");
    g_fAppStartupUnfinished = FALSE;
    return 1;
}

// SEAM: the command-line processing will open and print what the line names; here the line is
// kept for whoever checks the hand-over.
void AppPostShellOpen(LPCSTR pszCmdLine, DWORD cb)
{
    EngSeamRecord("AppPostShellOpen", static_cast<LONG>(cb));
    ++g_nShellOpenSeamCalls;
    const size_t n = std::min<size_t>(cb, sizeof g_szShellOpenSeamLast - 1);
    std::memcpy(g_szShellOpenSeamLast, pszCmdLine, n);
    g_szShellOpenSeamLast[n] = '\0';
}
