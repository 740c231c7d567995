// startup.cpp: the start-up task's second half of start-up.
#include "core/startup.h"

#include "core/app.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/hidebars.h"
#include "core/offscreen.h"
#include "core/regkey.h"
#include "core/scratchdc.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "display/dspseams.h"
#include "display/wndservices.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/reformat.h"
#include "files/filelog.h"
#include "format/fmtstate.h"
#include "frame/seams.h"
#include "frame/docchildren.h"
#include "objects/appobjseams.h"
#include "platform/afx/olesrv.h"
#include "platform/afx/winapp.h"
#include "platform/com/comclass.h"
#include "platform/maker/tph/tph.h"
#include "platform/win/dcwindow.h"
#include "platform/win/sysinfo.h"
#include "platform/win/version.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

BOOL g_fAppActivityLog;
BOOL g_fAppStartupCommand;
char g_szAppActivityLogFile[kAppActivityLogNameMax];
int g_cAppHookLibraries;

namespace {
BOOL s_fCompleting;   // AppCompleteStartup is running

// The document start-up showed in its window is current again once the first document's engine
// state is made. The formatter's running state (margins, positions, paragraph limits) is one for
// all documents: the bare engine document made last left its own in force, without the codes of
// the default template, and the ruler and the position box would read it until the first edit.
// The shown document is laid out at its cursor again, so its own state is the one in force.
void AppStartupReselectShown(DOCSTATE* hShown)
{
    if (hShown == nullptr || hShown == g_eng.hDocCurrent)
        return;
    if (VwSetCurrentDocument(hShown) == nullptr || g_eng.hDocCurrent != hShown)
        return;
    EngRemeasureLine();
    (void)FmtRefreshAtCursor(0);
}
}  // namespace

void AppStartupHideBars()
{
    FrmFinishDocWindows();
    const HWND hMain = g_hWndMain;
    if (hMain == nullptr || !IsWindowVisible(hMain) || !g_fHideBarsEditFirstDocument)
        return;
    if (!IsIconic(hMain))
        AppHideBarsEnter();
    // The mode did not come on (declined, or a minimised window): it is not asked again.
    if (!EngGetAppContext()) {
        g_fHideBarsEditFirstDocument = FALSE;
        AppHideBarsWriteSettings();
    }
}

void AppStartupMaximised()
{
    const HWND hDoc = FrmCurDocWnd();
    if (hDoc == nullptr || !IsZoomed(hDoc))
        return;
    const HWND hClient = g_hWndMDIClient;
    if (hClient != nullptr) {
        // Restored and maximised again unseen, so that the maximised window is laid out anew.
        SendMessageA(hClient, WM_SETREDRAW, FALSE, 0);
        SendMessageA(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hDoc), 0);
        SendMessageA(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hDoc), 0);
        SendMessageA(hClient, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hClient, nullptr, TRUE);
    }
    if (g_fAppStartupUnfinished && !FrmHasFrameExtras(hDoc))
        FrmCreateFrameExtras(hDoc);
}

void AppStartupDocWindowSize()
{
    const HWND hDoc = FrmCurDocWnd();
    const HWND hClient = g_hWndMDIClient;
    if (hDoc == nullptr || hClient == nullptr || IsZoomed(hDoc))
        return;
    RECT rcClient{};
    if (!GetClientRect(hClient, &rcClient))
        return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(hDoc, &wp))
        return;
    wp.rcNormalPosition = RECT{0, 0, (rcClient.right - rcClient.left) * 4 / 5, (rcClient.bottom - rcClient.top) * 4 / 5};
    SetWindowPlacement(hDoc, &wp);
}

int AppUnitsPerPixel(int nPpi)
{
    return nPpi > 0 ? (nPpi / 2 + 1200) / nPpi : 0;
}

BOOL AppCheckPlatform()
{
    const DWORD dwVersion = GetVersion();
    const DWORD dwMajor = dwVersion & 0xFF;
    const DWORD dwMinor = (dwVersion >> 8) & 0xFF;
    if (dwMajor <= 2 || (dwMajor == 3 && dwMinor <= 9)) {
        AppErrorSet(g_pAppErrorReport, kErrClassPlatform, kIdsErrOldWindows, 0);
        return FALSE;
    }
    BOOL fOk = TRUE;
    if (HDC hdc = GetDC(nullptr); hdc != nullptr) {
        if (GetDeviceCaps(hdc, NUMCOLORS) == 16 && GetDeviceCaps(hdc, VERTRES) <= 350) {
            AppErrorSet(g_pAppErrorReport, kErrClassPlatform, kIdsErrLowColourDisplay, 0);
            fOk = FALSE;
        }
        ReleaseDC(nullptr, hdc);
    }
    return fOk;
}

BOOL AppInitDisplay(BOOL* pfReport)
{
    *pfReport = TRUE;
    if (!AppCheckPlatform()) {
        *pfReport = FALSE;
        return FALSE;
    }
    HDC hdc = GetDC(nullptr);
    if (hdc == nullptr)
        return FALSE;
    DspInitOffscreenSurface(hdc);
    // The scratch contexts that bars and controls draw their bitmap cells through.
    if (!AppCreateScratchDCs()) {
        ReleaseDC(nullptr, hdc);
        return FALSE;
    }
    // The button-face brush, the shadow pen, the menu font and the status line's height that
    // the bars and the pickers draw with.
    (void)AppInitStatusLine();
    APPDISPLAYMETRICS& m = g_appDisplayMetrics;
    m.nPpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    m.nPpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(nullptr, hdc);
    m.nUnitsPerPixelX = AppUnitsPerPixel(m.nPpiX);
    m.nUnitsPerPixelY = AppUnitsPerPixel(m.nPpiY);
    m.nSixthInch = m.nPpiY / 6;
    m.nThirdInch = m.nSixthInch * 2;
    m.hbrWindow = g_appDisplaySettings.fWindowsSystemColors ? GetSysColorBrush(COLOR_WINDOW)
                                                              : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The messages of the starter program, the mouse wheel and typed characters.
    for (const char* psz : {"Quillmark_ExecRequestFromStarterApp_Post", "MSWHEEL_ROLLMSG", "QM_CHAR"}) {
        if (RegisterWindowMessageA(psz) == 0) {
            AppErrorSetFatal(kFatalNoMessage);
            return FALSE;
        }
    }
    return TRUE;
}

int AppCompleteStartup()
{
    // 1. The file activity log.
    {
        CSysRegKey key(kAppActivityLogKey, kSysRegDefaultAccess);
        DWORD dwEnable = 0;
        if (key.IsOpen())
            SysRegReadDword(key, "Enable", 0, &dwEnable, FALSE);
        g_fAppActivityLog = dwEnable != 0;
        g_fFilCheckSavedSize = g_fAppActivityLog;
        if (g_fAppActivityLog) {
            EngRegGetString(key, "Filename", "", g_szAppActivityLogFile, sizeof g_szAppActivityLogFile, FALSE);
            FilLogActivity(kFilLogStart, "");
        }
    }
    // 2. Only once.
    if (!g_fAppStartupUnfinished || s_fCompleting)
        return 1;
    // 3. Running from here on; the display flags start clear.
    s_fCompleting = TRUE;
    DspClearDisplayFlags(0xFFFFFFFF);
    AppInitEngineLists();
    int nResult = 0;
    BOOL fReport = TRUE;
    CQMApp* pApp = AppGetApp();
    do {
        // 4. The settings.
        if (!AppReadSettings(FALSE)) {
            AppErrorSetFatal(kFatalStartup);
            break;
        }
        // 5. COM for this thread.
        CoInitialize(nullptr);
        // 6. The display.
        if (!AppInitDisplay(&fReport)) {
            if (fReport)
                AppErrorSetFatal(kFatalStartup);
            break;
        }
        // 7. The default templates.
        if (AppLoadDefaultTemplates() != 0) {
            if (fReport)
                AppErrorSetFatal(kFatalNoTemplate);
            break;
        }
        // 8. The saved workspace, else the first blank document (a failure ends start-up
        //    silently).
        if (AppRestoreWorkspace() == 0 && AppNewStartupDocument() != 0)
            break;
        // 9. The class objects published, their registry entries brought up to date.
        COleObjectFactory::RegisterAll();
        COleObjectFactory::UpdateRegistryAll(TRUE);
        // 10. The special slots that did not open with the templates.
        AppOpenSpecialSlots();
        // 11. The hook libraries, registered under the product's version.
        if (TPHRegister(AfxGetInstanceHandle(), kAppHookVersion, 0, 0))
            g_cAppHookLibraries = TPHGetDllCount();
        // 12. The first document's engine state, made and selected.
        {
            DOCSTATE* hShown = g_eng.hDocCurrent;
            DOCSTATE* hDoc = EngCreateDocument(0);
            if (hDoc == nullptr || EngSelectDocument(hDoc) == nullptr) {
                AppErrorSetFatal(kFatalStartup);
                break;
            }
            AppStartupReselectShown(hShown);
        }
        // 13. The macro host with its projects, when its runtime is there.
        if (pApp != nullptr && pApp->ProbeComServer() && pApp->InitVbaHost())
            pApp->OpenVbaProjects();
        // 14. The document windows finished, and hide-bars mode for the first document.
        AppStartupHideBars();
        // 15. A maximised first window laid out again.
        AppStartupMaximised();
        nResult = 1;
    } while (false);
    // 16. The end, either way.
    g_fAppStartupUnfinished = FALSE;
    if (nResult == 1) {
        CQMToken tok(kCmdStartupDone);
        tok.Send();
    } else {
        // 17. A failed start ends the program.
        if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
            DestroyWindow(g_hWndMain);
        if (g_pObjAppRecord != nullptr)
            g_pObjAppRecord->dwState |= kObjAppStateStartupFailed;
    }
    s_fCompleting = FALSE;
    return nResult;
}
