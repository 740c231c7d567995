// app.cpp: the application object: its construction, its start-up in InitInstance, its
// idle-task list and its end.
#include "core/app.h"

#include "bars/controls/glb.h"
#include "bars/bartable.h"
#include "bars/linkseams.h"
#include "codes/codewords.h"
#include "codes/revealwnd.h"
#include "core/appids.h"
#include "core/connect.h"
#include "core/doctemplate.h"
#include "core/errreport.h"
#include "core/exitsettings.h"
#include "core/hyphmodule.h"
#include "core/instance.h"
#include "core/langtables.h"
#include "core/optlibs.h"
#include "core/recovery.h"
#include "core/registration.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "core/startfiles.h"
#include "core/senders.h"
#include "core/startup.h"
#include "core/newdocdlg.h"
#include "core/token.h"
#include "core/vbahost.h"
#include "objects/vbaseams.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/22/popoutclasses.h"
#include "engine/seamlog.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "files/filecache.h"
#include "frame/exitcleanup.h"
#include "frame/mainframe.h"
#include "frame/mainservices.h"
#include "platform/afx/msgfilter.h"
#include "platform/afx/oleinit.h"
#include "platform/afx/olesrv.h"
#include "platform/com/atlmodule.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/maker/proofwell/loader.h"
#include "platform/vba/vbakit.h"
#include "platform/maker/tvxctl/tvxctl.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/filedirs.h"
#include "platform/win/heap.h"
#include "platform/win/process.h"
#include "platform/win/msgbox.h"
#include "platform/win/shellapi.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CIdleTask, CObject)
IMPLEMENT_DYNAMIC(CStartupIdleTask, CIdleTask)
IMPLEMENT_DYNAMIC(CQMApp, CWinApp)

BOOL g_bBlackWindowBackground = FALSE;

namespace {

CQMApp* g_pQmApp = nullptr;

// The module record of the program's own component classes; none is published yet, so the
// map holds only its end.
_ATL_OBJMAP_ENTRY g_objMap[] = {{nullptr, nullptr, nullptr, nullptr, 0}};
CComModule g_atlModule;

constexpr char kHelpFilePattern[] = "zaro10%s.hlp";
constexpr int kHelpFilePathMax = 255;
constexpr DWORD kMaxPendingDelayMs = 0xFFFF;

// The diagonal hatch: each row one bit further left, twice over.
constexpr WORD kHatchRows[8] = {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88};

// The framework's OLE end runs at the very end of the program, when nothing is left to report
// an exception to: whatever it throws is dropped.
void AppOleTermHook(BOOL bTerm, BOOL bJustRevoke)
{
    try {
        AfxOleTermOrFreeLib(bTerm, bJustRevoke);
    } catch (...) {
    }
}

// A box of the language library's texts nText with caption nCaption.
void AppMessageBoxIds(UINT nText, UINT nCaption, UINT uStyle)
{
    LPSTR pszText = WresLoadString(kWresModuleLanguage, nText);
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, nCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, pszText != nullptr ? pszText : "", pszCaption != nullptr ? pszCaption : "",
                             uStyle, nullptr);
    DlgMsgBoxShow(&box);
    WresFreeString(pszCaption);
    WresFreeString(pszText);
}

HBRUSH AppMakeHatchBrush()
{
    // A monochrome bitmap's rows are word-aligned: one 16-bit word per 8-pixel row.
    BYTE abBits[16] = {};
    for (int i = 0; i < 8; ++i)
        abBits[2 * i] = static_cast<BYTE>(kHatchRows[i]);
    HBITMAP hbm = CreateBitmap(8, 8, 1, 1, abBits);
    if (hbm == nullptr)
        return nullptr;
    HBRUSH hbr = CreatePatternBrush(hbm);
    DeleteObject(hbm);   // the brush keeps its own copy of the pattern
    return hbr;
}

} // namespace

CQMApp* AppGetApp() { return g_pQmApp; }

char g_szCrashTempPath[MAX_PATH + 1];
char g_szCrashDocExt[8];
char g_szCrashProduct[32];

int AppCrashCallback(int nCode, LONG_PTR /*lArgument*/)
{
    switch (nCode) {
    case 4:
        if (const DWORD n = GetTempPathA(MAX_PATH, g_szCrashTempPath); n == 0 || n > MAX_PATH)
            throw 1;
        std::strcpy(g_szCrashDocExt, ".qmd");
        std::strcpy(g_szCrashProduct, "Quillmark");
        return 0;
    case 5:
        return 3;
    case 6:
        ExitProcess(1);
    default:
        return 0;
    }
}

void CStartupIdleTask::Run()
{
    // 1. The second half of start-up; a failure has ended the program already.
    if (AppCompleteStartup() == 0)
        return;
    // 2. Commands from here on are the user's again; the bars and tool panes come up.
    g_fAppStartupCommand = FALSE;
    if (g_appBarSettings.dwVisible != 0) {
        if (const HWND hBar = BarAppBarWindow(); hBar != nullptr)
            ShowWindow(hBar, SW_SHOW);
    }
    FrmRecalcMainLayout();
    if (DftList* pList = EngGetDftList(EngGetMainWnd(), TRUE); pList != nullptr)
        pList->ApplyState(kAppPanesShowAll);
    // 3. A current document window that is not maximised takes four fifths of the client.
    AppStartupDocWindowSize();
    // 4. The language tables.
    AppLoadLanguageTables();
    // 5. What the command line and the last session ask for.
    AppStartAssistantPanel();
    AppRunStartupMacroSwitches();
    AppRunStartupTemplateSwitch();
    // The files named on the command line open now that the first document window exists; a
    // file that did not open is named in the error report, shown here since no command of the
    // user's follows to show it.
    AppOpenStartFiles();
    if (AppErrorIsPending(g_pAppErrorReport))
        AppErrorReport(g_pAppErrorReport, /*fShow=*/TRUE);
    // 6. The new-document dialog, when nothing else was asked for, sent as start-up's own.
    if (AppShowNewDialogAtStartup()) {
        g_fAppStartupCommand = TRUE;
        CQMToken tok(kCmdNewDialogAtStartup);
        tok.Send();
        g_fAppStartupCommand = FALSE;
    }
}

CIdleTaskProxy& CIdleTaskProxy::operator=(CIdleTaskProxy& other)
{
    if (this == &other)
        return *this;
    if (m_bOwned)
        delete m_pTask;
    m_bOwned = other.m_bOwned;
    m_pTask = other.m_pTask;
    other.m_bOwned = FALSE;
    return *this;
}

CIdleTaskProxy::~CIdleTaskProxy()
{
    if (m_bOwned)
        delete m_pTask;
}

CQMApp::CQMApp()
{
    g_pQmApp = this;
    m_bCreatedHeap = g_hAppHeap == nullptr;
    AppHeap();
    m_hbrHatch = AppMakeHatchBrush();
}

CQMApp::~CQMApp()
{
    AppReleaseDispatchDriver(&m_pDispatchDriver);
    if (m_hbrHatch != nullptr)
        DeleteObject(m_hbrHatch);
    m_hbrHatch = nullptr;
    // A failed start still holds the mutex; a waiting second start may go on now.
    AppStartupMutex(&m_hStartupMutex, FALSE);
    FreeMldll();
    // The macro kit's part of the object: the global macro document, closed or not.
    delete m_pGlobalMacroDoc;
    m_pGlobalMacroDoc = nullptr;
    // The heap goes once: only when this object made it and nobody destroyed it before. The
    // object model's record lives on it and goes first, so that nothing keeps its address.
    if (m_bCreatedHeap && g_hAppHeap != nullptr) {
        AppFreeObjectModel();
        HeapDestroy(g_hAppHeap);
        g_hAppHeap = nullptr;
    }
    m_idleTasks.clear();
    if (g_pQmApp == this)
        g_pQmApp = nullptr;
}

void CQMApp::AddIdleTask(CIdleTask* pTask)
{
    if (pTask == nullptr)
        return;
    const CRuntimeClass* pClass = pTask->GetRuntimeClass();
    const bool bQueued = std::any_of(m_idleTasks.begin(), m_idleTasks.end(), [pClass](const CIdleTaskProxy& p) {
        return p.m_pTask != nullptr && p.m_pTask->GetRuntimeClass() == pClass;
    });
    if (bQueued) {
        delete pTask;
        return;
    }
    m_idleTasks.emplace_back(pTask);
}

void CQMApp::AppRunFirstIdleTask()
{
    if (m_idleTasks.empty())
        return;
    CIdleTaskProxy proxy(m_idleTasks.front());
    m_idleTasks.pop_front();
    if (proxy.m_pTask != nullptr)
        proxy.m_pTask->Run();
    // The settings are read now: the wait a client's call may take before the user hears that
    // the other side does not answer. Longer than 16 bits of milliseconds is held at the
    // longest; only 0 turns the dialog off.
    if (COleMessageFilter* pFilter = AfxOleGetMessageFilter(); pFilter != nullptr) {
        const LONG nSeconds = g_appEnvSettings.wServerResponseTimeout;
        if (nSeconds <= 0) {
            pFilter->EnableNotRespondingDialog(FALSE);
        } else {
            const ULONGLONG ullMs = static_cast<ULONGLONG>(nSeconds) * 1000;
            pFilter->SetMessagePendingDelay(static_cast<DWORD>(std::min<ULONGLONG>(ullMs, kMaxPendingDelayMs)));
            pFilter->EnableNotRespondingDialog(TRUE);
        }
    }
}

BOOL CQMApp::InitInstance()
{
    // 0. The formatter, the display and the editing commands take their places in the
    // engine's hooks record and change notice before anything edits.
    AppConnectSubsystems();

    // 1. The program is an application, not a library; hold the application open for OLE
    // while start-up runs.
    const BOOL bUserCtrl = AfxOleGetUserCtrl();
    AfxSetContextIsDLL(FALSE);
    AfxOleLockApp();
    CWinApp::InitInstance();

    // 2. The module record of the program's own component classes, and the program's own
    // loadable components.
    g_atlModule.Init(g_objMap, m_hInstance, &kLibidQmModule);
    SysRegisterFeatureComponent();
    (void)PwlInstallLoaders();
    (void)SysInstallHyphenModules();
    (void)SysLoadHyphenZoneDefaults();

    // 3. What the command line asks.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    m_bRunEmbedded = cmdInfo.m_bRunEmbedded;
    m_bRunAutomated = cmdInfo.m_bRunAutomated;
    if (m_bRunEmbedded) {
        // An embedded start belongs to its container: the unlock must not shut it down.
        AfxOleSetUserCtrl(TRUE);
        AfxOleUnlockApp();
        AfxOleSetUserCtrl(bUserCtrl);
    } else {
        AfxOleUnlockApp();
    }

    // 4. The exception translator and the crash-recovery library.
    AppInstallSeTranslator();
    AppSetCrashCallback(AppCrashCallback);

    // 5. A running instance takes this start's command line.
    if (!m_bRunEmbedded && AppPassToRunningInstance(&m_hStartupMutex, m_bRunEmbedded, m_lpCmdLine))
        return FALSE;

    // 6. The document template's server, published only for a client's start.
    auto* pTemplateServer = new CTemplateServer;
    m_pTemplateServer = pTemplateServer;

    // 7. OLE, and our object broker's classes for the file dialogs and the broker's worker.
    if (!AfxOleInit()) {
        AppMessageBoxIds(kStrOleInitFailed, kStrAppTitle, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    OfobPublish();
    // The new-document component the "File New" command runs.
    SysNewDocPublish();
    // The macro host layer's runtime is there for the start-up task to find.
    VbaKitPublishRuntime(kClsidVbaRuntime);

    // 8. The program's own OLE end, controls of other components, 3D controls.
    AfxSetOleTermHook(AppOleTermHook);
    AfxEnableControlContainer();
    Enable3dControls();

    // 9. The settings; they queue the start-up task.
    if (!AppInitSettings(m_lpCmdLine, &m_nCmdShow))
        return FALSE;

    // 10. The maker's control library.
    TTvxCtlInitData tvxInit;
    tvxInit.hInstance = m_hInstance;
    TVXCTLInit(&tvxInit);

    // 11. The help file.
    char szHelp[kHelpFilePathMax + 1] = {};
    if (SysBuildHelpFilePath(kHelpFilePattern, szHelp, sizeof szHelp)) {
        std::free(const_cast<char*>(m_pszHelpFilePath));
        m_pszHelpFilePath = strdup(szHelp);
    }

    // 12. The document template: the document, frame and view classes, the menus for OLE, the
    // in-place frame; the application owns it, the template server makes its documents for
    // clients, and only a client's start publishes that server.
    CDocTemplate* pTemplate = AppCreateDocTemplate(pTemplateServer);
    pTemplateServer->m_bRegisterAsServer = m_bRunEmbedded || m_bRunAutomated;

    // 13. The main window.
    auto* pMainFrame = new CMainFrame;
    m_pMainWnd = pMainFrame;
    if (!pMainFrame->LoadFrame(kIdrMainFrame, kMainFrameStyle)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }

    // 14. The main window's handle for everyone (its background colour is settled after the
    // settings are read, below).
    g_hWndMain = pMainFrame->GetSafeHwnd();
    g_bBlackWindowBackground = FALSE;

    // 15. Dropped files, the shell's open requests, the shell and class registrations.
    DragAcceptFiles(g_hWndMain, TRUE);
    EnableShellOpen();
    AppScanProgramFolder(pTemplate);
    AppRegisterOleClasses(1);
    AppRegisterScriptClass(1);
    g_atlModule.RegisterServer(/*bRegTypeLib=*/TRUE);

    // 16. A client's start publishes the module's class objects.
    if ((m_bRunEmbedded || m_bRunAutomated) &&
        FAILED(g_atlModule.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE)))
        return FALSE;

    // 17. The start-up task reads the settings and opens the first document.
    AppRunFirstIdleTask();
    // The window background follows the system colours only now that the settings are read.
    g_bBlackWindowBackground = g_appDisplaySettings.fWindowsSystemColors && GetSysColor(COLOR_WINDOW) == 0;

    // 18. A second start may look for this instance now: its main window exists.
    AppStartupMutex(&m_hStartupMutex, FALSE);
    return TRUE;
}

int CQMApp::ExitInstance()
{
    // 1. The program's clean-up, which also closes a main window that is still there.
    AppExitCleanup();
    // The open-file cache closes the files it kept open between uses.
    FilCacheFree();
    // 2. The code-word list built from two texts of the language library.
    RvcFreeCodeWords();
    // The reveal-codes panes' shared state, made on the program's heap.
    RcwFreeShared();
    // The recently-used colours go back to the registry; the colour lists' strips are freed.
    GlbShutdown();
    // The popout buttons' classes go with the program.
    BarPopoutUnregisterClasses(AfxGetInstanceHandle());
    // 3. The document template's server.
    delete m_pTemplateServer;
    m_pTemplateServer = nullptr;
    // 4. The VBA host lets go, then the framework's own exit, whose code is the answer.
    AppReleaseVbaHost();
    const int nExit = CWinApp::ExitInstance();
    // 5. The module record of the program's component classes.
    g_atlModule.Term();
    g_hWndMain = nullptr;
    return nExit;
}
