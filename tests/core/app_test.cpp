// app_test.cpp: the exports, the run of an application object, CQMApp's construction, its
// start-up order and failures, the idle-task list and the crash callback.
#include "core/app.h"
#include "core/entry.h"
#include "platform/com/comclass.h"
#include "platform/maker/wres/wres.h"
#include "support/dlgsupport.h"
#include "core/instance.h"
#include "core/seamnames.h"
#include "core/errreport.h"
#include "core/appstate.h"
#include "core/boottest.h"
#include "core/exitsettings.h"
#include "core/settingreaders.h"
#include "core/startup.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "frame/frmseams.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "core/startdoc.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "support/exitsteps.h"
#include "support/seamcalls.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "platform/afx/msgfilter.h"
#include "platform/afx/oleinit.h"
#include "platform/afx/wnd.h"
#include "platform/win/heap.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/wingdi.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Whether another thread (mutexes may be taken again by their owning thread) can take the
// start-up mutex at once.
bool MutexFreeForOthers()
{
    // Written by the thread and read only after join(), so the two threads do not touch it at the
    // same time.
    bool bTaken = false;
    std::thread t([&bTaken] {
        // The waits are global. They are set to 0 so that a mutex held elsewhere gives an answer
        // at once, and are put back before the thread ends, so the caller finds them unchanged.
        const APPINSTANCEWAITS saved = g_appInstanceWaits;
        g_appInstanceWaits.dwMutexMs = 0;
        HANDLE h = nullptr;
        bTaken = AppStartupMutex(&h, TRUE) != FALSE;
        // Done on the same thread that took the mutex, because a Windows mutex belongs to a thread
        // and only its owner can release it.
        AppStartupMutex(&h, FALSE);
        g_appInstanceWaits = saved;
    });
    t.join();
    return bTaken;
}

// The record keeps the argument pointer itself: the check compares addresses, not texts. An argv
// handed to InitStaticState must therefore live as long as AppArgVector() may be used.
TEST(EntryTest, InitStaticStateKeepsTheRecordAndIgnoresNull)
{
    char szProgram[] = "quillmark";
    char* argv[] = {szProgram, nullptr};
    const STATICSTATEARGS args{1, argv};
    const int nOldCount = AppArgCount();
    char** ppOld = AppArgVector();
    InitStaticState(&args);
    EXPECT_EQ(AppArgCount(), 1);
    EXPECT_EQ(AppArgVector(), argv);
    // A null record must leave both the count and the vector from the call before.
    InitStaticState(nullptr);
    EXPECT_EQ(AppArgCount(), 1);
    EXPECT_EQ(AppArgVector(), argv);
    // Puts the earlier record back, because argv is a local array and would leave a dangling
    // pointer for the tests that follow.
    const STATICSTATEARGS old{nOldCount, ppOld};
    InitStaticState(&old);
}

// An application object that records which of its steps ran and answers as told.
class CRecordingApp : public CWinApp {
public:
    // Each step adds one letter, so m_log shows both which steps ran and in what order.
    BOOL InitApplication() override { m_log += "A"; return m_bInitApplication; }
    // Hands over the window before it answers, even when the answer is failure, so that a failed
    // start has a main window to destroy.
    BOOL InitInstance() override
    {
        m_log += "I";
        m_pMainWnd = m_pWnd;
        return m_bInitInstance;
    }
    // Answers 7 where ExitInstance answers 9, so the exit code alone tells which of the two
    // supplied it.
    int Run() override { m_log += "R"; return 7; }
    int ExitInstance() override { m_log += "X"; return 9; }
    BOOL m_bInitApplication = TRUE;
    BOOL m_bInitInstance = TRUE;
    // Not owned: it points to a window on the test's stack.
    CWnd* m_pWnd = nullptr;
    std::string m_log;
};

// Checks the path of a run by its log. "AIR" goes through to Run; "AX" skips InitInstance after a
// failed InitApplication; "AIX" fails in InitInstance. Both failures end in ExitInstance, whose 9
// becomes the exit code.
TEST(EntryTest, RunAnswersRunOrExitInstanceAndDestroysTheWindowOfAFailedStart)
{
    struct ROW {
        const char* name;
        BOOL bInitApplication;
        BOOL bInitInstance;
        const char* pszLog;
        int nExit;
    } rows[] = {
        {"both succeed", TRUE, TRUE, "AIR", 7},
        {"InitApplication fails", FALSE, TRUE, "AX", 9},
        {"InitInstance fails", TRUE, FALSE, "AIX", 9},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CRecordingApp app;
        app.m_bInitApplication = row.bInitApplication;
        app.m_bInitInstance = row.bInitInstance;
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
        // The handle is kept aside because the window object gives up its own when the window is
        // destroyed, and IsWindow needs it afterwards.
        const HWND hWnd = wnd.GetSafeHwnd();
        app.m_pWnd = &wnd;
        char szLine[] = "a.qmd";
        EXPECT_EQ(AppRunApplication(app, nullptr, nullptr, szLine, SW_SHOW), row.nExit);
        EXPECT_EQ(app.m_log, row.pszLog);
        // Only a failed start that got to InitInstance destroys its window.
        EXPECT_EQ(IsWindow(hWnd) != FALSE, row.nExit == 7 || !row.bInitApplication);
        EXPECT_EQ(app.m_lpCmdLine, szLine);
        EXPECT_EQ(app.m_nCmdShow, SW_SHOW);
        // In the first two rows the window is still there and the test must destroy it; in the
        // third the failed start has already done so.
        if (IsWindow(hWnd))
            wnd.DestroyWindow();
    }
}

TEST(EntryTest, FrameworkThatCannotStartAnswersMinusOneWithoutInitInstance)
{
    // Must be constructed before the inner object: the ASSERT below relies on the later object's
    // end leaving no current application, although this one still exists.
    CRecordingApp app;
    {
        // The framework's start finds no application object once a later one has gone.
        CRecordingApp other;
    }
    ASSERT_EQ(AfxGetApp(), nullptr);
    // The answer -1 differs from both 7 and 9, and the empty log shows that neither
    // InitApplication nor ExitInstance was called.
    EXPECT_EQ(AppRunApplication(app, nullptr, nullptr, nullptr, 0), -1);
    EXPECT_EQ(app.m_log, "");
}

TEST(AppTest, ConstructionSetsFieldsAndOwnsTheHeapAndHatch)
{
    // The application object registers itself in its constructor, so one left over from an earlier
    // test would upset the checks here.
    ASSERT_EQ(AppGetApp(), nullptr);
    {
        CQMApp app;
        EXPECT_EQ(AppGetApp(), &app);
        EXPECT_EQ(app.m_nVbaSecurityLevel, 2);
        EXPECT_EQ(app.m_bFireEvents, TRUE);
        EXPECT_EQ(app.m_bCreateGlobalMacroDoc, TRUE);
        EXPECT_EQ(app.m_nStartupStage, 0);
        EXPECT_EQ(app.m_hStartupMutex, nullptr);
        ASSERT_NE(app.m_hbrHatch, nullptr);
        LOGBRUSH lb{};
        // For a brush GetObject answers the number of bytes it stored, so anything but the full
        // size means that lb cannot be relied on.
        ASSERT_EQ(GetObjectA(app.m_hbrHatch, sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_PATTERN));
        // Taken, validated and freed inside the block, while the application object still exists.
        void* p = HeapAlloc(AppHeap(), 0, 16);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(HeapValidate(AppHeap(), 0, p));
        HeapFree(AppHeap(), 0, p);
    }
    EXPECT_EQ(AppGetApp(), nullptr);
}

// An idle task that does nothing when run but counts its deletions, so the test can tell who
// deleted it and how often. Its runtime class information sets it apart from CStartupIdleTask.
class CTaskA : public CIdleTask {
    DECLARE_DYNAMIC(CTaskA)
public:
    explicit CTaskA(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~CTaskA() override { ++*m_pnDeleted; }
    void Run() override {}
    // Not owned; the counter must outlive the tasks, as the destructor writes to it.
    int* m_pnDeleted;
};
IMPLEMENT_DYNAMIC(CTaskA, CIdleTask)

TEST(AppTest, IdleListKeepsOneTaskPerClassAndProxiesMoveOwnership)
{
    // Declared outside the block because the application object's end may still delete tasks that
    // write to it.
    int nDeleted = 0;
    {
        CQMApp app;
        app.AddIdleTask(new CTaskA(&nDeleted));
        app.AddIdleTask(new CStartupIdleTask(1));
        app.AddIdleTask(new CTaskA(&nDeleted));   // a second of its class goes at once
        EXPECT_EQ(nDeleted, 1);
        // Two entries remain, one CTaskA and the start-up task, since the second CTaskA was turned
        // away.
        EXPECT_EQ(app.m_idleTasks.size(), 2u);

        // Copying a proxy passes the ownership on: the new one deletes the task from now on, and
        // the source, though still in the list, only points to it.
        CIdleTaskProxy first(app.m_idleTasks.front());
        EXPECT_TRUE(first.m_bOwned);
        EXPECT_FALSE(app.m_idleTasks.front().m_bOwned);
        // Destroys the source proxy. If it still owned the task, the count would go to 2 here and
        // the task would be deleted again when first ends.
        app.m_idleTasks.pop_front();
        EXPECT_EQ(nDeleted, 1) << "the source proxy no longer owns the task";
    }
    EXPECT_EQ(nDeleted, 2) << "the moved proxy deletes the task once";
}

// Of the codes tried only 5 gets an answer other than 0. The values 0 and 7 show that codes below
// and above the range 3 to 5 get 0 as well.
TEST(AppTest, CrashCallbackAnswersByCode)
{
    struct ROW {
        int nCode;
        int nAnswer;
    } rows[] = {{3, 0}, {4, 0}, {5, 3}, {0, 0}, {7, 0}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nCode);
        EXPECT_EQ(AppCrashCallback(row.nCode, 0), row.nAnswer);
    }
    EXPECT_STREQ(g_szCrashDocExt, ".qmd");
    EXPECT_STREQ(g_szCrashProduct, "Quillmark");
    // The temporary path depends on the machine, so the check asks only that it is not empty.
    EXPECT_NE(g_szCrashTempPath[0], '\0');
}

// The main window's end posts the quit message; each test leaves the queue empty.
void DrainQueue()
{
    MSG msg;
    // PeekMessage hands out WM_QUIT like other messages, so this also takes away the quit message
    // that would end a later message loop. Messages are removed without being dispatched, and the
    // limit of 100 keeps a window that goes on posting from holding the test here.
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
}

// Stores the server response timeout where start-up's Environment reader finds it.
void StoreServerTimeout(WORD wSeconds)
{
    HKEY h = nullptr;
    // An ASSERT in a helper returns from the helper only; the calling test goes on, with the
    // failure recorded.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Environment", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    // Stored as the two bytes of a WORD, so a caller's number of seconds must fit in 16 bits.
    ASSERT_EQ(RegSetValueExA(h, "Server Response Timeout", 0, 0x8000000B, reinterpret_cast<const BYTE*>(&wSeconds),
                             sizeof wSeconds),
              ERROR_SUCCESS);
    RegCloseKey(h);
}

// Each start-up test begins with a clean seam log and settings and ends with no main window.
class StartupTest : public ::testing::Test {
protected:
    // A member, so it is made before SetUp and destroyed after TearDown, and what it provides is
    // there for both.
    CBootResources m_boot;
    CStartDocWnd m_docWnd;
    void SetUp() override
    {
        StartTestRemoveTemplates();   // a fresh machine: start-up makes its templates
        // Remembered so that TearDown can tell a document the test made current from one that was
        // there before.
        m_hDocBefore = g_eng.hDocCurrent;
        m_docWnd.Attach();
        // Cleared after the templates and the document window are dealt with, so calls made by
        // those steps do not count as start-up's.
        EngSeamCallsClear();
        // Five seconds is what the start-up order test later expects back as 5000 ms.
        StoreServerTimeout(5);
        g_appDisplaySettings.fWindowsSystemColors = FALSE;
        g_fAppStartupUnfinished = TRUE;   // a fresh process
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        m_docWnd.Detach();
        g_appEnvSettings = APPENVSETTINGS{};
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        // Tests that finish destroy the main window themselves; this is for one that stopped
        // early. IsWindow keeps an already destroyed handle from being destroyed again.
        if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
            DestroyWindow(g_hWndMain);
        g_hWndMain = nullptr;
        // Comes after the window's end, because it is that end which posts the quit message.
        DrainQueue();
        AppFreeSettings();   // the link window start-up made
        StartTestRemoveTemplates();
        // The engine document a successful start made current.
        if (g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent != m_hDocBefore)
            EngReleaseDocument(g_eng.hDocCurrent);
    }
    // Only compared with the current document, not released through this pointer.
    DOCSTATE* m_hDocBefore = nullptr;
};

// Runs one complete start and checks it in two ways: the order of the seam calls, and then the
// state left behind in the main window, its docking list, the mutex, the message filter and the
// macro host.
TEST_F(StartupTest, InitInstanceRunsItsStepsInOrderAndLetsGoOfTheMutex)
{
    CQMApp app;
    char szLine[] = "";
    // InitInstance is called directly here, so the test has to start the framework itself first.
    ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
    ASSERT_TRUE(app.InitInstance());
    // The start-up task, in order: the default template made in its slot, the
    // first document made current with that template applied, the hook libraries, the macro host
    // with the global macro project, the document windows finished, the end of start-up's
    // command, then the start-up task's tool panes. (The engine's and formatter's stand-ins in between are theirs to check.)
    const std::vector<std::string> milestones = {
        "ObjAppCreateObject", "TVXCTLInit", "SysBuildHelpFilePath",
        "AppNotifyPartNames", "TPHRegister", "VbaGlobalOpenProject",
    };
    const std::vector<std::string> names = SeamNames();
    // Index of the milestone waited for. Names in between are skipped, so other calls may come and
    // go, but the order must hold. If AppNotifyPartNames were logged only after TPHRegister, the
    // walk would end at 4 and the message would name TPHRegister.
    size_t iNext = 0;
    for (const std::string& name : names)
        if (iNext < milestones.size() && name == milestones[iNext])
            ++iNext;
    EXPECT_EQ(iNext, milestones.size()) << "missing or out of order: " << milestones[std::min(iNext, milestones.size() - 1)];
    ASSERT_NE(g_hWndMain, nullptr);
    const DftList* pStartList = EngGetDftList(g_hWndMain, FALSE);
    ASSERT_NE(pStartList, nullptr) << "the main frame's docking list was made to show its panes";
    EXPECT_TRUE(pStartList->m_fPanesShown);
    EXPECT_TRUE(app.m_bVbaActive);
    EXPECT_NE(app.m_pGlobalMacroDoc, nullptr);
    // The handle is gone from the object; the check from another thread further down shows that
    // the mutex itself was released as well.
    EXPECT_EQ(app.m_hStartupMutex, nullptr);
    // The start-up task is no longer queued when InitInstance returns.
    EXPECT_TRUE(app.m_idleTasks.empty());
    ASSERT_NE(g_hWndMain, nullptr);
    char szClass[64] = {};
    GetClassNameA(g_hWndMain, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, kMainFrameClass);
    EXPECT_STREQ(app.m_pszHelpFilePath, "zaro10en.hlp");
    ASSERT_NE(AfxOleGetMessageFilter(), nullptr);
    // The 5 seconds stored by SetUp, times 1000.
    EXPECT_EQ(AfxOleGetMessageFilter()->GetMessagePendingDelay(), 5000u);
    EXPECT_TRUE(MutexFreeForOthers()) << "a second start may look for this instance now";
    // The main frame keeps the docking list it is given and answers it; the macro host's runtime
    // is there to find.
    DftList* pList = EngGetDftList(g_hWndMain, FALSE);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(SendMessageA(g_hWndMain, kFrmMsgDockingList, 0, 0), reinterpret_cast<LRESULT>(pList));
    EXPECT_EQ(EngGetDftList(g_hWndMain, TRUE), pList) << "one list per window";
    // Freed while the window still exists, so that the next message can show that the window no
    // longer answers with the old pointer.
    FrmFreeDftList(g_hWndMain);
    EXPECT_EQ(SendMessageA(g_hWndMain, kFrmMsgDockingList, 0, 0), 0);
    EXPECT_TRUE(app.ProbeComServer());
    app.m_pMainWnd->DestroyWindow();
    // Cleared because the window has just been destroyed and ExitInstance must not find it through
    // the application object.
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

// The delay in milliseconds must fit 16 bits and stops at 0xFFFF instead of wrapping. 66 s is
// 66000 ms, which would wrap to 66000 - 65536 = 464, and 8192 s is 8192000 ms, exactly 125 times
// 65536, which would wrap to 0 and look like the setting that turns the dialog off.
TEST_F(StartupTest, ServerResponseTimeoutIsHeldAt16BitsAndZeroTurnsTheDialogOff)
{
    struct ROW {
        const char* name;
        LONG nSeconds;
        DWORD dwDelay;
        BOOL bDialog;
    } rows[] = {
        {"ordinary", 7, 7000, TRUE},
        {"66 s would wrap to 464 ms", 66, 0xFFFF, TRUE},
        {"8192 s would wrap to 0", 8192, 0xFFFF, TRUE},
        {"0 turns the dialog off", 0, 0, FALSE},
    };
    // Each row is a complete start in the same process, so the loop itself renews what SetUp and
    // TearDown handle once per test: the stored timeout, the unfinished-start flag, the document
    // slots and the settings.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        StoreServerTimeout(static_cast<WORD>(row.nSeconds));
        g_fAppStartupUnfinished = TRUE;
        CQMApp app;
        char szLine[] = "";
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
        ASSERT_TRUE(app.InitInstance());
        COleMessageFilter* pFilter = AfxOleGetMessageFilter();
        ASSERT_NE(pFilter, nullptr);
        EXPECT_EQ(pFilter->IsNotRespondingDialogEnabled(), row.bDialog);
        // With the dialog off the delay is not checked, so the 0 in the last row's dwDelay column
        // plays no part.
        if (row.bDialog) {
            EXPECT_EQ(pFilter->GetMessagePendingDelay(), row.dwDelay);
        }
        app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        // Empties the slots the start filled, so the next row's start does not meet this row's
        // documents.
        StartTestCloseSlots();
        AppFreeSettings();   // the link window each start makes
    }
}

TEST_F(StartupTest, TheStartUpTaskOpensTheNewDocumentDialogWhenTheSettingsAskForIt)
{
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\File New", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    const DWORD dwShow = 1;
    RegSetValueExA(h, "Show at Startup", 0, 0x80000002, reinterpret_cast<const BYTE*>(&dwShow), sizeof dwShow);
    RegCloseKey(h);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Environment", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    const WORD wSave = 1;   // never saved: nothing to restore
    RegSetValueExA(h, "Save Workspace", 0, 0x8000000B, reinterpret_cast<const BYTE*>(&wSave), sizeof wSave);
    RegCloseKey(h);
    // The hook below captures nothing, so its results go through statics. These keep their values
    // between runs, hence the count is set to 0 again before use.
    static BOOL s_fSeenAsStartup = FALSE;
    static int s_cDialog = 0;
    s_cDialog = 0;
    // Looks at the tokens start-up sends. The new-document command is counted and answered with 0
    // here, so the test needs no dialog; other tokens get kTokNotHandledHere and go their usual
    // way.
    TestSetTokenHook([](CQMToken* pToken) {
        if (pToken->m_wNumber != kCmdNewDialogAtStartup)
            return static_cast<int>(kTokNotHandledHere);
        ++s_cDialog;
        s_fSeenAsStartup = g_fAppStartupCommand;
        return 0;
    });
    CQMApp app;
    char szLine[] = "";
    ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
    // The result is kept and checked only after the hook is removed, because a failing ASSERT
    // leaves the test at once and would leave the hook in place for later tests.
    const BOOL fStarted = app.InitInstance();
    TestSetTokenHook(nullptr);
    ASSERT_TRUE(fStarted);
    EXPECT_EQ(s_cDialog, 1);
    EXPECT_TRUE(s_fSeenAsStartup) << "sent as start-up's own command";
    // The flag was up when the hook saw the command and is down now, so it covers the sending of
    // start-up's command only.
    EXPECT_FALSE(g_fAppStartupCommand);
    app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
    // Undone by hand, because TearDown resets the environment and display settings but not the
    // exit settings.
    g_appExitSettings.wSaveWorkspace = 0;
    // The next start finds the settings as they were.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\File New");
    // Only the one value is removed here, not the key, which also holds the server response
    // timeout. The File New key above can go as a whole.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Environment", 0, KEY_ALL_ACCESS, &h) ==
        ERROR_SUCCESS) {
        RegDeleteValueA(h, "Save Workspace");
        RegCloseKey(h);
    }
}

// Makes start-up fail early by taking away the document class's registration, and follows the
// mutex: still held after the failure and gone once the application object has ended.
TEST_F(StartupTest, FailedSettingsStopStartUpAndTheMutexIsHeldToTheDestructor)
{
    // A machine without the document class's registration.
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, kAppDocClassKey, 0, KEY_ALL_ACCESS, &hKey), ERROR_SUCCESS);
    // A null name means the key's default value. The key stays open through the test so that the
    // value can be written back at the end.
    ASSERT_EQ(RegDeleteValueA(hKey, nullptr), ERROR_SUCCESS);
    {
        CQMApp app;
        char szLine[] = "";
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
        EXPECT_FALSE(app.InitInstance());
        // Start-up stops at the object model's check: no application object, nothing after.
        const std::vector<std::string> names = SeamNames();
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_APPSTARTING));
        EXPECT_EQ(std::count(names.begin(), names.end(), "ObjAppCreateObject"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "TVXCTLInit"), 0);
        // Unlike a successful start, which leaves this null, the failed one still has its handle
        // here.
        EXPECT_NE(app.m_hStartupMutex, nullptr);
        EXPECT_FALSE(MutexFreeForOthers());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        app.ExitInstance();
    }
    EXPECT_TRUE(MutexFreeForOthers()) << "the destructor let go of the mutex";
    static const char kValue[] = "Quillmark 10 Document";
    // The size includes the terminating zero, as a REG_SZ value should. An EXPECT and not an
    // ASSERT, so the key is closed even if the write fails.
    EXPECT_EQ(RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kValue), sizeof kValue),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

// A window of the main frame's class standing for a running instance; it takes every line.
int s_nCopyData = 0;
// Counts the WM_COPYDATA messages and answers kHandOverTaken, which goes back to the sending start
// as the result of its message and tells it that the command line was accepted.
LRESULT CALLBACK RunningProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COPYDATA) {
        ++s_nCopyData;
        return kHandOverTaken;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// With a window of the main frame's class present, runs three starts that differ only in their
// argument. "-Embedding" must send nothing and start under its own window class; "-Automation" and
// a file name must each send one message and answer FALSE.
TEST_F(StartupTest, EmbeddedStartNeverLooksForARunningInstance)
{
    UnregisterClassA(kMainFrameClass, nullptr);   // an earlier start's main frame registered it
    WNDCLASSA wc{};
    wc.lpfnWndProc = RunningProc;
    wc.lpszClassName = kMainFrameClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
    const HWND hRunning = CreateWindowExA(0, kMainFrameClass, "running", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(hRunning, nullptr);
    struct ROW {
        const char* name;
        const char* pszSwitch;
        BOOL bStarts;
        int nCopyData;
        const char* pszClass;
    } rows[] = {
        {"embedded: starts beside it, hidden", "-Embedding", TRUE, 0, kMainFrameClassEmbedded},
        {"automated: hands over and ends", "-Automation", FALSE, 1, nullptr},
        {"plain: hands over and ends", "a.qmd", FALSE, 1, nullptr},
    };
    const int nOldCount = AppArgCount();
    char** ppOld = AppArgVector();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_nCopyData = 0;
        PlatMsgBoxReset();
        char szProgram[] = "quillmark";
        // A string gives the writable characters that argv and AfxWinInit take. It is declared
        // outside the inner block, so it outlives the application object that may still refer to
        // it.
        std::string strSwitch = row.pszSwitch;
        char* argv[] = {szProgram, strSwitch.data(), nullptr};
        const STATICSTATEARGS args{2, argv};
        InitStaticState(&args);
        {
            CQMApp app;
            ASSERT_TRUE(AfxWinInit(nullptr, nullptr, strSwitch.data(), SW_SHOW));
            EXPECT_EQ(app.InitInstance(), row.bStarts);
            EXPECT_EQ(s_nCopyData, row.nCopyData);
            // InitInstance also answers FALSE when it hands over, so the result alone does not
            // mean an error; an error would have shown a box.
            EXPECT_EQ(PlatMsgBoxCount(), 0u) << "a start that handed over ends silently";
            if (row.bStarts) {
                char szClass[64] = {};
                GetClassNameA(g_hWndMain, szClass, sizeof szClass);
                EXPECT_STREQ(szClass, row.pszClass);
                // The start was given SW_SHOW; 0 is SW_HIDE, so an embedded start replaces what it
                // was told and stays hidden.
                EXPECT_EQ(app.m_nCmdShow, 0);
                app.m_pMainWnd->DestroyWindow();
                app.m_pMainWnd = nullptr;
            }
            app.ExitInstance();
        }
        // After the application object's end, so a quit message from this row's window cannot
        // reach the next row's start.
        DrainQueue();
    }
    // The record still points to the last row's argv and switch, which are gone, so the earlier
    // arguments must come back.
    const STATICSTATEARGS old{nOldCount, ppOld};
    InitStaticState(&old);
    // The window goes first, as Windows does not unregister a class that still has windows. With
    // the class gone, a later start can register its own under this name.
    DestroyWindow(hRunning);
    UnregisterClassA(kMainFrameClass, nullptr);
}

// OLE needs a single-threaded apartment, and the threading model is fixed per thread. The start
// therefore runs on a thread of its own that has already chosen the multithreaded model, which
// leaves the test's own thread as it was.
TEST_F(StartupTest, OleThatCannotStartIsToldAndStopsStartUp)
{
    ASSERT_TRUE(DlgTestUseResources(""));
    // A thread that started the component library multithreaded cannot start OLE.
    std::thread t([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        CQMApp app;
        char szLine[] = "";
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        app.ExitInstance();
    });
    // The log and the message box records are read only after this, when the other thread has
    // finished writing them.
    t.join();
    // The failed start's box, then its exit and the application object's end.
    std::vector<std::string> expected = {"DlgMsgBoxShow", "AppReleaseInterfaceObject"};
    // The function is called once for each end of the range, so it must give the same container
    // both times; iterators of two copies would not belong together.
    expected.insert(expected.end(), ExitStepsAfterClose().begin(), ExitStepsAfterClose().end());
    expected.insert(expected.end(), {"RvcFreeCodeWords", "AppReleaseDispatchDriver"});
    // The whole log is compared here, not just milestones, so a further start-up step after the
    // failure would be noticed.
    EXPECT_EQ(SeamNames(), expected);
    // Guards the [0] on the next line, which needs at least one record.
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
    // Expected texts come from the same string resources as the box, so the test does not depend
    // on their wording. Each loaded string belongs to the caller and is freed below.
    LPSTR pszText = WresLoadString(kWresModuleLanguage, kStrOleInitFailed);
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kStrAppTitle);
    ASSERT_NE(pszText, nullptr);
    EXPECT_EQ(box.strText, pszText);
    EXPECT_EQ(box.strCaption, pszCaption);
    // The mask picks out the icon bits, so the box's button flags do not affect the comparison.
    EXPECT_EQ(box.uType & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    WresFreeString(pszText);
    WresFreeString(pszCaption);
}

} // namespace
