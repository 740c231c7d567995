// idle_test.cpp: CQMApp::OnIdle: the staged start one stage per call, the main window's show
// command, the backup timer on the driven clock, and the idle calls after start-up: typed
// characters, the exit, the wait for input and what it leaves to the loop.
#include "cmdnumbers.h"
#include "core/boottest.h"
#include "looptest.h"
#include "core/startdoc.h"

#include "core/broker.h"
#include "core/cmdline.h"
#include "core/dispatch.h"
#include "core/idle.h"
#include "core/shutdown.h"
#include "core/token.h"
#include "files/slotopen.h"
#include "core/startdocs.h"
#include "platform/path.h"
#include "platform/win/clock.h"
#include "platform/win/registry.h"
#include "support/tokhook.h"
#include "support/curdocwnd.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The compare command of stage 8, recorded in the seam log with its parameter count.
int RecordCompare(CQMToken* pToken)
{
    EngSeamRecord("DocumentCompare", static_cast<LONG>(pToken->m_cParams));
    EXPECT_TRUE(pToken->ParamIsFileName(0));
    EXPECT_TRUE(pToken->IsParamIntType(1));
    return 0;
}

class StagedStart : public LoopTest {
protected:
    void SetUp() override
    {
        LoopTest::SetUp();
        UseLoopTexts();
        g_hWndMain = m_main.hWnd;
        g_fAppStartupUnfinished = FALSE;
    }
    void TearDown() override
    {
        WresReset();
        LoopTest::TearDown();
    }
    LoopWindow m_main;
};

TEST_F(StagedStart, EachIdleCallRunsTheNextStageUntilTheLastOne)
{
    struct ROW {
        const char* name;
        int nCmdShow;
        BOOL bEmbedded;
        BOOL bAutomated;
        BOOL bNoPreload;
        BOOL bVisible;
        std::vector<std::string> seams;
    } rows[] = {
        {"an ordinary start",
         SW_SHOWNORMAL,
         FALSE,
         FALSE,
         FALSE,
         TRUE,
         {"PrfApplyPendingOptions",
          "FmtLoadCodeSizes", "MacStartSystemWindow", "DocumentCompare", "RefOpenCompareOptions"}},
        {"an embedded start stays hidden, recovers nothing and starts no drawer",
         0,
         TRUE,
         FALSE,
         FALSE,
         FALSE,
         {"PrfApplyPendingOptions", "FmtLoadCodeSizes",
          "MacStartSystemWindow", "DocumentCompare", "RefOpenCompareOptions"}},
        {"an automated start without preloading",
         SW_SHOWNORMAL,
         FALSE,
         TRUE,
         TRUE,
         TRUE,
         {"PrfApplyPendingOptions",
          "FmtLoadCodeSizes", "MacStartSystemWindow", "DocumentCompare", "RefOpenCompareOptions"}},
    };
    CTokTestHandler compare(0x868B, RecordCompare);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ShowWindow(g_hWndMain, SW_HIDE);
        SetWindowTextA(g_hWndMain, "");
        EngSeamCallsClear();
        // What the jobs of stage 0 find to do.
        TestCurrentDocWnd current(m_main.hWnd);
        g_appIdleRequests.fContextChanged = TRUE;
        g_appIdleRequests.fCommandStates = TRUE;
        g_appIdleRequests.fDisplayDefaults = TRUE;
        g_barPropUpdate.fChanged = TRUE;
        // Start-up's task has opened the default template, so stage 4 opens the start-up one,
        // which the user keeps in the template folder.
        ASSERT_EQ(EngOpenDocumentSlot(PathJoin(AppTemplateFolder(), "qm10.qmt").c_str(), kEngSlotDefault),
                  kEngSlotDefault);
        ASSERT_EQ(EngOpenDocumentSlot(PathJoin(AppTemplateFolder(), "startup.qmt").c_str(), kEngSlotLastFixed),
                  kEngSlotLastFixed);
        TestCloseSlot(kEngSlotLastFixed);
        EngDocSlotTable()[kEngSlotLastFixed].dwOpenMode = kEngSlotNeverOpened;
        AppFreeCommandSwitches();
        AppParamCallback("Cpr", "old.qmd", 1, 0);
        AppParamCallback("CprOpt", "opts", 2, 0);
        if (row.bNoPreload)
            AppParamCallback("nopreload", nullptr, 3, 0);
        CLoopApp app;
        app.m_nCmdShow = row.nCmdShow;
        app.m_bRunEmbedded = row.bEmbedded;
        app.m_bRunAutomated = row.bAutomated;
        for (LONG n = 0; n < kAppLastStartupStage; ++n) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(app.OnIdle(n)) << "stage " << n << " is not the last";
            EXPECT_FALSE(app.m_bStartupComplete);
        }
        EXPECT_FALSE(app.OnIdle(kAppLastStartupStage));
        EXPECT_TRUE(app.m_bStartupComplete);
        EXPECT_EQ(app.m_nStartupStage, kAppLastStartupStage + 1);
        // The dispatcher's own stand-ins log around the compare command; only the stages' are compared.
        std::vector<std::string> names = SeamNames();
        std::erase_if(names, [&rows](const std::string& name) {
            return std::none_of(std::begin(rows), std::end(rows), [&name](const ROW& r) {
                return std::find(r.seams.begin(), r.seams.end(), name) != r.seams.end();
            });
        });
        EXPECT_EQ(names, row.seams);
        // Stage 9 starts the broker's worker unless preloading was switched off.
        EXPECT_EQ(SysBrokerThreadState(), row.bNoPreload ? 0 : 1);
        SysBrokerThreadStop();
        // Stage 4 opened the start-up template into its store, made in the template folder.
        const std::string strStartup = PathJoin(AppTemplateFolder(), "startup.qmt");
        EXPECT_STREQ(EngDocSlotTable()[kEngSlotLastFixed].szName, strStartup.c_str());
        EXPECT_NE(EngDocSlotTable()[kEngSlotLastFixed].pFile, nullptr);
        StartTestCloseSlots();
        EXPECT_EQ(IsWindowVisible(g_hWndMain), row.bVisible);
        char szTitle[64] = {};
        GetWindowTextA(g_hWndMain, szTitle, sizeof szTitle);
        EXPECT_STREQ(szTitle, "Quillmark Test");
    }
}

TEST_F(StagedStart, IdleCallsDoNothingWhileIdleProcessingIsOffAndPastTheLastStage)
{
    CLoopApp app;
    g_vwWnd.fIdleEnabled = FALSE;
    EXPECT_FALSE(app.OnIdle(0));
    EXPECT_EQ(app.m_nStartupStage, 0);
    EXPECT_FALSE(IsWindowVisible(g_hWndMain));
    g_vwWnd.fIdleEnabled = TRUE;
    app.m_nStartupStage = kAppLastStartupStage + 1;
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(app.m_bStartupComplete);
    EXPECT_TRUE(EngSeamCalls().empty());
}

// Writes the saved frame position (or a value of another size).
void SaveFramePosition(const std::vector<LONG>& values)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppFramePositionKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                              nullptr),
              ERROR_SUCCESS);
    std::vector<BYTE> bytes;
    for (const LONG l : values) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(l) >> (8 * i)));
    }
    ASSERT_EQ(RegSetValueExA(hKey, kAppFramePositionValue, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

TEST_F(StagedStart, StageZeroShowsTheWindowWithTheSavedShowCommand)
{
    struct ROW {
        const char* name;
        std::vector<LONG> saved;    // empty: nothing saved
        BOOL bWelcome;
        BOOL bZoomed;
        const char* pszTitle;
    } rows[] = {
        {"nothing saved: maximised", {}, FALSE, TRUE, "Quillmark Test"},
        {"saved normal", {10, 20, 300, 200, SW_SHOWNORMAL, 0}, FALSE, FALSE, "Quillmark Test"},
        {"a value of another size counts as none", {10, 20, 300, 200, SW_SHOWNORMAL}, FALSE, TRUE, "Quillmark Test"},
        {"the welcome screen ends and keeps the title", {10, 20, 300, 200, SW_SHOWNORMAL, 0}, TRUE, FALSE, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RegDeleteKeyA(HKEY_CURRENT_USER, kAppFramePositionKey);
        if (!row.saved.empty())
            SaveFramePosition(row.saved);
        ShowWindow(g_hWndMain, SW_HIDE);
        ShowWindow(g_hWndMain, SW_SHOWNORMAL);
        ShowWindow(g_hWndMain, SW_HIDE);
        SetWindowTextA(g_hWndMain, "");
        g_fWlcWelcomeUp = row.bWelcome;
        EngSeamCallsClear();
        CLoopApp app;
        app.m_nCmdShow = SW_SHOWNORMAL;
        EXPECT_TRUE(app.OnIdle(0));
        EXPECT_TRUE(IsWindowVisible(g_hWndMain));
        EXPECT_EQ(IsZoomed(g_hWndMain), row.bZoomed);
        char szTitle[64] = {};
        GetWindowTextA(g_hWndMain, szTitle, sizeof szTitle);
        EXPECT_STREQ(szTitle, row.pszTitle);
        EXPECT_EQ(g_fWlcWelcomeUp, FALSE);
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, kAppFramePositionKey);
}

// Counts the WM_TIMER messages of timer 1 that the main window's queue hands out.
int TakeBackupTicks(HWND hWnd)
{
    int n = 0;
    MSG msg{};
    for (int i = 0; i < 100 && PeekMessageA(&msg, hWnd, WM_TIMER, WM_TIMER, PM_REMOVE); ++i)
        n += msg.wParam == kAppBackupTimerId ? 1 : 0;
    return n;
}

TEST_F(StagedStart, StageSevenStartsTheBackupTimerOnTheDrivenClock)
{
    struct ROW {
        const char* name;
        BOOL bOn;
        LONG nMinutes;
        bool bEarlierTimer;
        int nTicksBefore;   // ticks at one millisecond before the period
        int nTicksAt;       // ticks at the period
    } rows[] = {
        {"five minutes", TRUE, 5, false, 0, 1},
        {"an earlier timer 1 is replaced", TRUE, 5, true, 0, 1},
        {"off", FALSE, 5, false, 0, 0},
        {"zero minutes", TRUE, 0, false, 0, 0},
    };
    PlatClockDrive(1000);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        KillTimer(g_hWndMain, kAppBackupTimerId);
        DrainQueue();
        if (row.bEarlierTimer)
            SetTimer(g_hWndMain, kAppBackupTimerId, 1000, nullptr);
        g_appFileSettings.fTimedBackup = row.bOn;
        g_appFileSettings.wBackupMinutes = static_cast<WORD>(row.nMinutes);
        CLoopApp app;
        app.m_nStartupStage = 7;
        EXPECT_TRUE(app.OnIdle(7));
        PlatClockAdvance(5 * 60000 - 1);
        EXPECT_EQ(TakeBackupTicks(g_hWndMain), row.bEarlierTimer && !row.bOn ? 1 : row.nTicksBefore);
        PlatClockAdvance(1);
        EXPECT_EQ(TakeBackupTicks(g_hWndMain), row.nTicksAt);
    }
    KillTimer(g_hWndMain, kAppBackupTimerId);
    PlatClockRelease();
}

TEST_F(StagedStart, ABackupTimerThatCannotBeSetIsReported)
{
    g_pAppErrorReport = AppErrorReportCreate();
    ASSERT_NE(g_pAppErrorReport, nullptr);
    g_appFileSettings.fTimedBackup = TRUE;
    g_appFileSettings.wBackupMinutes = 10;
    HWND hGone = CreateWindowExA(0, "QmLoopTestWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(hGone);
    g_hWndMain = hGone;
    CLoopApp app;
    app.m_nStartupStage = 7;
    EXPECT_TRUE(app.OnIdle(7));
    EXPECT_EQ(g_pAppErrorReport->dwClass, static_cast<DWORD>(kErrClassStartup));
    EXPECT_EQ(g_pAppErrorReport->dwCode, static_cast<DWORD>(kIdsErrBackupTimer));
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = nullptr;
}

// ---- After start-up ----

class IdleAfterStart : public LoopTest {
protected:
    void SetUp() override
    {
        LoopTest::SetUp();
        m_app.fnIdle = nullptr;
        m_app.m_bStartupComplete = TRUE;
        g_hWndMain = m_main.hWnd;
    }
    LoopWindow m_main;
    CLoopApp m_app;
};

TEST_F(IdleAfterStart, CountZeroFlushesTypedCharactersAndStopsWhileClosing)
{
    g_vwWnd.awTypeAhead[0] = 'a';
    g_vwWnd.awTypeAhead[1] = 'b';
    g_vwWnd.cTypeAhead = 2;
    static int s_cKeyType = 0;
    s_cKeyType = 0;
    TestSetTokenHook([](CQMToken* pToken) {
        if (pToken->m_wNumber != 2)
            return static_cast<int>(kTokNotHandledHere);
        ++s_cKeyType;
        return 0;
    });
    PostMessageA(m_main.hWnd, WM_TIMER, 1, 0);
    EXPECT_FALSE(m_app.OnIdle(0));
    TestSetTokenHook(nullptr);
    EXPECT_EQ(s_cKeyType, 1) << "the typed characters went out";
    EXPECT_EQ(g_vwWnd.cTypeAhead, 0);
    g_bAppClosing = TRUE;
    EXPECT_FALSE(m_app.OnIdle(0));
    EXPECT_TRUE(LoopWindow::s_seen.empty()) << "neither call pumped the waiting message";
}

TEST_F(IdleAfterStart, CountZeroPumpsInputThatArrivesAndLeavesTheLoopsOwnMessages)
{
    struct ROW {
        const char* name;
        UINT message;
        WPARAM wParam;
        WORD wDepth;
        BOOL bMouse;
        BOOL bResult;
        bool bPumped;
    } rows[] = {
        {"a timer tick is pumped and idle goes on", WM_TIMER, 1, 0, FALSE, TRUE, true},
        {"an idle-restarting message is pumped and idle goes on after the pause", WM_USER + 5, 0, 0, FALSE, TRUE,
         true},
        {"after mouse input nothing is waited for", WM_TIMER, 1, 0, TRUE, TRUE, false},
        {"the exit command in the outer loop is pumped (its handler ends the loop)", WM_COMMAND, kCmdExitQuillmark, 0,
         FALSE, TRUE, true},
        {"the exit command in a nested round stays for the loop", WM_COMMAND, kCmdExitQuillmark, 1, FALSE, FALSE,
         false},
        {"another command in a nested round is pumped", WM_COMMAND, 0x8000, 1, FALSE, TRUE, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DrainQueue();
        LoopWindow::s_seen.clear();
        g_appLoop.wPumpDepth = row.wDepth;
        g_appLoop.fMouseInput = row.bMouse;
        PostMessageA(m_main.hWnd, row.message, row.wParam, 0);
        EXPECT_EQ(m_app.OnIdle(0), row.bResult);
        EXPECT_EQ(LoopWindow::s_seen.size(), row.bPumped ? 1u : 0u);
        MSG msg{};
        EXPECT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE, !row.bPumped);
    }
    g_appLoop.wPumpDepth = 0;
}

// A key handled during the wait leaves its characters typed ahead: they go out in this round (the
// round used to end on the key, and the loop slept with them unflushed until the next message).
TEST_F(IdleAfterStart, CharactersTypedDuringTheWaitGoOutInTheSameRound)
{
    static int s_cKeyType = 0;
    s_cKeyType = 0;
    TestSetTokenHook([](CQMToken* pToken) {
        if (pToken->m_wNumber != 2)
            return static_cast<int>(kTokNotHandledHere);
        ++s_cKeyType;
        return 0;
    });
    LoopWindow::s_action = [](UINT uMsg, WPARAM) {
        if (uMsg == WM_KEYDOWN) {
            g_vwWnd.awTypeAhead[0] = 'x';
            g_vwWnd.cTypeAhead = 1;
        }
    };
    PostMessageA(m_main.hWnd, WM_KEYDOWN, 'X', 0);
    EXPECT_FALSE(m_app.OnIdle(0)) << "the round ends with the characters sent";
    TestSetTokenHook(nullptr);
    EXPECT_EQ(s_cKeyType, 1);
    EXPECT_EQ(g_vwWnd.cTypeAhead, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL)) << "the next round is opened";
}

TEST_F(IdleAfterStart, AQuitStaysInTheQueueForTheLoop)
{
    PostQuitMessage(4);
    EXPECT_FALSE(m_app.OnIdle(0));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(IdleAfterStart, WithoutInputCountZeroWaitsAQuarterSecondOfTheDrivenClock)
{
    PlatClockDrive(5000);
    std::atomic<bool> bDone{false};
    std::thread clock([&bDone] {
        for (int i = 0; i < 1000000 && !bDone; ++i) {
            PlatClockAdvance(10);
            std::this_thread::yield();
        }
    });
    const ULONGLONG ullStart = GetTickCount64();
    const BOOL bResult = m_app.OnIdle(0);
    const ULONGLONG ullWaited = GetTickCount64() - ullStart;
    bDone = true;
    clock.join();
    PlatClockRelease();
    EXPECT_TRUE(bResult);
    EXPECT_GE(ullWaited, kAppIdleInputWaitMs);
}

// The pause before the jobs is a pause in input: a timer ticking faster than the pause (a shown
// tool tip watches the pointer every 100 ms) has its ticks handled meanwhile, and the jobs still
// come once the pause has passed. (The round used to wait again after every tick, so while a tip
// showed the ruler and the bars never followed the insertion point.)
TEST_F(IdleAfterStart, ATimerTickingDuringThePauseDoesNotPutTheJobsOff)
{
    PlatClockDrive(5000);
    ASSERT_NE(SetTimer(m_main.hWnd, 77, 100, nullptr), 0u);
    LoopWindow::s_seen.clear();
    std::atomic<bool> bDone{false};
    const HWND hMain = m_main.hWnd;
    std::thread clock([&bDone, hMain] {
        // A hundred driven seconds at most; a round still waiting then is ended by a quit
        // message, so a failure shows as a failure and not as a test that never ends.
        for (int i = 0; i < 10000 && !bDone; ++i) {
            PlatClockAdvance(10);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!bDone)
            PostMessageA(hMain, WM_QUIT, 0, 0);
    });
    const ULONGLONG ullStart = GetTickCount64();
    const BOOL bResult = m_app.OnIdle(0);
    const ULONGLONG ullWaited = GetTickCount64() - ullStart;
    bDone = true;
    clock.join();
    KillTimer(m_main.hWnd, 77);
    PlatClockRelease();
    EXPECT_TRUE(bResult) << "the round went on to its jobs";
    EXPECT_GE(ullWaited, kAppIdleInputWaitMs);
    const auto cTicks = std::count_if(LoopWindow::s_seen.begin(), LoopWindow::s_seen.end(),
                                      [](const LOOPSEEN& s) { return s.message == WM_TIMER; });
    EXPECT_GE(cTicks, 1) << "the ticks were handled during the pause";
}

TEST_F(IdleAfterStart, LaterCountsRunOneJobEachUntilThePastTheLast)
{
    TestCurrentDocWnd current(m_main.hWnd);
    g_appIdleRequests.fContextChanged = TRUE;
    g_stySeams.hStylesEditor = m_main.hWnd;   // the context change then shows the context bar
    EXPECT_TRUE(m_app.OnIdle(1));
    EXPECT_TRUE(m_app.OnIdle(13));
    EXPECT_FALSE(g_appIdleRequests.fContextChanged) << "job 13 ran the context change";
    EXPECT_FALSE(m_app.OnIdle(25));
    g_vwWnd.fIdleEnabled = FALSE;
    EXPECT_FALSE(m_app.OnIdle(13));
    EXPECT_TRUE(m_app.OnIdle(1)) << "the framework's idle time comes before the switch";
}

} // namespace

namespace {

class WholeStart : public LoopTest {
protected:
    CBootResources m_boot;
};

// The whole start: InitInstance, then the outer loop runs the stages one idle call each and
// the program ends when its main window is closed.
TEST_F(WholeStart, TheOuterLoopRunsTheStagesAfterInitInstanceAndEndsWithTheMainWindow)
{
    UseLoopTexts();
    CLoopApp app;
    std::vector<LONG> stagesSeen;
    BOOL bVisibleAfterFirst = FALSE;
    app.fnIdle = [&app, &stagesSeen, &bVisibleAfterFirst](LONG lCount) {
        const bool bStarting = !app.m_bStartupComplete;
        if (bStarting)
            stagesSeen.push_back(app.m_nStartupStage);
        const BOOL bMore = app.CQMApp::OnIdle(lCount);
        if (bStarting && stagesSeen.size() == 1)
            bVisibleAfterFirst = IsWindowVisible(g_hWndMain);
        // Once the start is over the user closes the program.
        if (app.m_bStartupComplete && !bMore && IsWindow(g_hWndMain))
            PostMessageA(g_hWndMain, WM_CLOSE, 0, 0);
        return bMore;
    };
    char szLine[] = "";
    ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOWNORMAL));
    CStartDocWnd docWnd;
    docWnd.Attach();
    ASSERT_TRUE(app.InitInstance());
    docWnd.Detach();
    EXPECT_FALSE(g_fAppStartupUnfinished) << "the start-up task ended start-up's active phase";
    EXPECT_FALSE(IsWindowVisible(g_hWndMain)) << "the first stage shows the main window";
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(stagesSeen, (std::vector<LONG>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(bVisibleAfterFirst);
    EXPECT_TRUE(app.m_bStartupComplete);
    EXPECT_EQ(app.m_vbaLoop.nLoopNesting, 0);
    WresReset();
}

} // namespace
