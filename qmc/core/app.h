// app.h: the application object CQMApp, its private heap and its idle-task list, whose first
// task finishes start-up before the message loop runs.
#pragma once

#include "core/appheap.h"
#include "core/mainwnd.h"
#include "platform/afx/winapp.h"

#include <list>

class COleTemplateServer;
class CMlAuto;
class CMldll;
class CVbaGlobalDoc;
struct IDispatch;
struct IVbaHost;
struct IVbaLoopComponent;

// Texts the start-up shows.
inline constexpr UINT kStrAppTitle = 5477;         // the application's name, every box's caption
inline constexpr UINT kStrOleInitFailed = 6645;    // OLE could not start

// The main frame's resource and its window style when loaded at start-up.
inline constexpr UINT kIdrMainFrame = 29953;
inline constexpr DWORD kMainFrameStyle = 0x00CF8000;


// A piece of work the application runs once, when it gets to it.
class CIdleTask : public CObject {
    DECLARE_DYNAMIC(CIdleTask)
public:
    virtual void Run() = 0;
};

// The task that finishes start-up with the main window's show command.
class CStartupIdleTask : public CIdleTask {
    DECLARE_DYNAMIC(CStartupIdleTask)
public:
    explicit CStartupIdleTask(int nCmdShow) : m_nCmdShow(nCmdShow) {}
    void Run() override;
    int m_nCmdShow;
};

// An element of the idle-task list; it deletes its task when it owns it. Copying moves the
// ownership, so exactly one proxy ever deletes a task.
class CIdleTaskProxy : public CObject {
public:
    explicit CIdleTaskProxy(CIdleTask* pTask = nullptr) : m_bOwned(pTask != nullptr), m_pTask(pTask) {}
    CIdleTaskProxy(CIdleTaskProxy& other) : m_bOwned(other.m_bOwned), m_pTask(other.m_pTask) { other.m_bOwned = FALSE; }
    CIdleTaskProxy& operator=(CIdleTaskProxy& other);
    ~CIdleTaskProxy() override;
    BYTE m_bOwned;
    CIdleTask* m_pTask;
};

class CQMApp : public CWinApp {
    DECLARE_DYNAMIC(CQMApp)
public:
    CQMApp();
    ~CQMApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Queues the task unless one of its run-time class is queued already; then it is deleted
    // at once. The list owns what it keeps.
    void AddIdleTask(CIdleTask* pTask);

    // ---- Shutdown (shutdown.cpp) ----
    // The save-before-exit sequence under the closing flag: every document, the global
    // macros, every document frame, the object model's container, then the workspace
    // question. TRUE when the exit may go on; any refusal clears the closing flag again.
    BOOL SaveAllModified() override;
    // The crash-recovery library's hook first; without an answer from it, the framework's.
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;
    // ---- end of shutdown ----

    HBRUSH m_hbrHatch = nullptr;                 // diagonal hatch, 8x8
    void* m_pDispatchDriver = nullptr;
    CMlAuto* m_pMlAuto = nullptr;
    CMldll* m_pMldll = nullptr;
    LONG m_nVbaSecurityLevel = 2;
    BOOL m_bFireEvents = TRUE;
    BOOL m_bVbaProbed = FALSE;
    BOOL m_bVbaAvailable = FALSE;
    BOOL m_bVbaActive = FALSE;
    BOOL m_bCreateGlobalMacroDoc = TRUE;
    CVbaGlobalDoc* m_pGlobalMacroDoc = nullptr;
    BYTE m_bSaveWorkspace = 0;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    HANDLE m_hStartupMutex = nullptr;            // held from the look for a running instance to the end of start-up
    LONG m_nStartupStage = 0;
    std::list<CIdleTaskProxy> m_idleTasks;
    COleTemplateServer* m_pTemplateServer = nullptr;

    // ---- The message loop, idle work and the message filter (mainloop.cpp, idle.cpp,
    // pretranslate.cpp) ----
    // The outer message loop; answers ExitInstance's result.
    int Run() override;
    // Before start-up is complete one start-up stage per call, afterwards the host's and the
    // framework's idle time (counts 0 and 1) and one idle job per count (2 to 24).
    BOOL OnIdle(LONG lCount) override;
    // The framework's test, and never for WM_TIMER.
    BOOL IsIdleMessage(MSG* pMsg) override;
    // The first look at each message: the docking panes, the dialogs and the accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Runs start-up stage nStage; FALSE after the last one (10).
    BOOL AppRunStartupStage(LONG nStage);
    // The loop's part of the macro host's data.
    struct VBAHOSTLOOP {
        LONG nLoopNesting = 0;        // message loops running
        LONG nCloseLevel = 0;         // the nesting level whose end closes hWndToClose; 0 none
        HWND hWndToClose = nullptr;   // the window to close at that level, or null
        HWND hWndHost = nullptr;      // the host's own window while it is active, or null
        BOOL fPreTranslate = TRUE;    // the kit's pre-translation switch
        BOOL fListNavigation = FALSE; // up and down arrows go straight to their window
    } m_vbaLoop;
    BOOL m_bStartupComplete = FALSE;        // set by start-up stage 10, never cleared
    BOOL m_bEngineExceptionCaught = FALSE;  // an engine exception ended the outer loop
    // ---- end of the message loop's block ----

    // ---- The macro host, its events and the Macrolex objects (vbahost.cpp) ----
    // Probes once for the host runtime's class; answers m_bVbaAvailable.
    BOOL ProbeComServer();
    // The runtime exists, events are to be fired and the current document window has its record.
    BOOL CanFireEvents();
    // Starts the host for the main window once; answers m_bVbaActive.
    BOOL InitVbaHost();
    // The global macro document and every document's project; 1 when every project was made.
    BOOL OpenVbaProjects();
    // Closes the global macro document: 0 without one, else its close's answer.
    BOOL CloseGlobalMacroDoc();
    // The security level, read back from an active host first.
    void GetVbaHostState(LONG* pnLevel);
    void SetVbaSecurityLevel(LONG nLevel);
    // Resets the host's view with -1 when the host has one.
    void ResetVbaHostView();
    void FireAfterStartup();
    void FireBeforeNew();
    void FireAfterNew();              // the frames' (frame/vbaseams.cpp)
    void FireBeforeOpen();
    void FireAfterOpen();
    void FireBeforeClose();
    void FireAfterClose();
    void FireBeforeSave();
    void FireAfterSave();
    void FireBeforePrint();
    void FireAfterPrint();
    void FireBeforeTables();
    void FireAfterTables();
    void FireBeforeSwitchDocument();
    void FireAfterSwitchDocument();
    // The Macrolex objects, made on first use.
    CMlAuto* GetMlAuto();
    CMldll* GetMldll();
    void FreeMlAuto();
    void FreeMldll();
    // Called by the host-event sink around a macro run.
    void OnVbaRunStart();
    void OnVbaRunEnd();
    // Any interface but IUnknown from the application's peer site, else the framework's.
    IUnknown* GetInterfaceHook(const void* piid) override;
    // The host's references (AppReleaseVbaHost lets them go).
    struct VBAHOSTDATA {
        IVbaHost* pHost = nullptr;            // also g_pVbaHost while the host lives
        IVbaLoopComponent* pLoop = nullptr;   // the host's message-loop component
        IDispatch* pDispatch = nullptr;       // the application's automation interface, handed over
        DWORD dwCookie = 0;                   // the host's registration with the component manager
        BOOL fComponentCounted = FALSE;       // the component manager's count is held
        HWND hWndOwner = nullptr;             // the window the host was made for
        LONG cModelessDisable = 0;            // disable-modeless calls not yet matched
        BOOL fBusy = FALSE;                   // set while the host's window is enabled or disabled
    } m_vbaHost;
    // ---- end of the macro host's block ----

private:
    // Runs the first queued task and takes it off the list (start-up's last step).
    void AppRunFirstIdleTask();
    bool m_bCreatedHeap = false;
};

// The callback the crash-recovery library calls: 3 answers 0; 4 records the temporary folder,
// the document extension and the product name and answers 0 (throws the int 1 when the
// temporary folder cannot be had); 5 answers 3; 6 ends the process with exit code 1; any other
// code answers 0.
int AppCrashCallback(int nCode, LONG_PTR lArgument);
// What code 4 recorded.
extern char g_szCrashTempPath[];
extern char g_szCrashDocExt[];
extern char g_szCrashProduct[];

// The application object while it exists, else null.
CQMApp* AppGetApp();
// The main window's handle (g_hWndMain) is in core/mainwnd.h.
// Set at start-up when the system's window colour is black and the settings ask for it.
extern BOOL g_bBlackWindowBackground;
