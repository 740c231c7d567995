// mainloop_test.cpp: the reentrant message loop: which messages restart idle work, nested rounds
// and the exit command, WM_QUIT through nested loops, the nesting count and close level, the
// deferred window unlock, the deferred idle actions, and the outer loop of CQMApp::Run.
#include "cmdnumbers.h"
#include "looptest.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "files/backup.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "support/testhome.h"

#include <algorithm>
#include <fstream>

namespace {

// Runs the message loops against windows that log what reaches them, then compares the order of
// messages, the pump depth at each one and the idle counts. Messages are posted before a loop
// starts, because the loops called here directly do not wait and return once nothing is left to
// do. Nesting is produced by a window action that pumps again from inside a dispatch. The log and
// the action are static and shared by all test windows, and LoopTest clears the global loop state
// around each test.
constexpr UINT kMsgA = WM_USER + 1;
// These numbers lie above WM_USER, so LoopProc logs them and runs the test's action for them.
constexpr UINT kMsgB = WM_USER + 2;
constexpr UINT kMsgC = WM_USER + 3;

class MainLoop : public LoopTest {};

// The idle handler asks for more until count 2 and posts one message at count 1. A timer leaves
// the count going, so 2 follows 1; the ordinary message sends it back, giving 0, 1 and then 0, 1,
// 2.
TEST_F(MainLoop, OnlyIdleRestartingMessagesStartIdleWorkAgain)
{
    struct ROW {
        const char* name;
        UINT message;
        std::vector<LONG> counts;
    } rows[] = {
        {"a timer tick leaves the count running", WM_TIMER, {0, 1, 2}},
        {"an ordinary message starts again at 0", kMsgA, {0, 1, 0, 1, 2}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A new window per row also empties the shared log, so the size check below counts this
        // row's message alone.
        LoopWindow w;
        CLoopApp app;
        bool bPosted = false;
        app.fnIdle = [&](LONG lCount) {
            // Count 1 comes round a second time after a restart; without the flag each pass would
            // post again and the loop would never finish.
            if (lCount == 1 && !bPosted) {
                bPosted = true;
                PostMessageA(w.hWnd, row.message, 0, 0);
            }
            return lCount < 2 ? TRUE : FALSE;
        };
        AppMessageLoop(/*fWait=*/FALSE, /*fIdle=*/TRUE, /*fContinueWhenIdle=*/FALSE, /*fCloseOnUnwind=*/FALSE, nullptr);
        EXPECT_EQ(app.idleCounts, row.counts);
        ASSERT_EQ(LoopWindow::s_seen.size(), 1u);
        EXPECT_EQ(LoopWindow::s_seen[0].message, row.message);
    }
}

TEST_F(MainLoop, IsIdleMessageIsTheFrameworksTestWithoutTimers)
{
    // One object serves all rows because it remembers the last mouse position: the second move to
    // (5,5) is refused only because the row before it was there. The order of the rows matters.
    CLoopApp app;
    struct ROW {
        const char* name;
        UINT message;
        POINT pt;
        BOOL bIdle;
    } rows[] = {
        {"timer", WM_TIMER, {0, 0}, FALSE},
        {"paint", WM_PAINT, {0, 0}, FALSE},
        {"key", WM_KEYDOWN, {0, 0}, TRUE},
        {"first move", WM_MOUSEMOVE, {5, 5}, TRUE},
        {"a move to the same place", WM_MOUSEMOVE, {5, 5}, FALSE},
        {"a move elsewhere", WM_MOUSEMOVE, {6, 5}, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MSG msg{};
        msg.message = row.message;
        msg.pt = row.pt;
        EXPECT_EQ(app.IsIdleMessage(&msg), row.bIdle);
    }
}

// A timer alone would leave the count running and give 0, 1. Here its handler pumps a nested
// round, after which the outer loop starts idle work over, so 0 appears twice before 1.
TEST_F(MainLoop, AnIdlingLoopRearmsBelowANestedRoundThatDidNotIdle)
{
    LoopWindow w;
    CLoopApp app;
    bool bPosted = false;
    app.fnIdle = [&](LONG lCount) {
        if (lCount == 0 && !bPosted) {
            bPosted = true;
            PostMessageA(w.hWnd, WM_TIMER, 1, 0);   // not idle-restarting itself
        }
        return lCount < 1 ? TRUE : FALSE;
    };
    LoopWindow::s_action = [](UINT uMsg, WPARAM) {
        if (uMsg == WM_TIMER)
            EngPumpMessages(0, 0);
    };
    AppMessageLoop(FALSE, TRUE, FALSE, FALSE, nullptr);
    EXPECT_EQ(app.idleCounts, (std::vector<LONG>{0, 0, 1}));
}

TEST_F(MainLoop, TheExitCommandEndsANestedRoundButNotTheOuterLoop)
{
    LoopWindow w;
    CLoopApp app;
    app.fnIdle = [](LONG) { return FALSE; };
    LoopWindow::s_action = [&w](UINT uMsg, WPARAM) {
        if (uMsg != kMsgA)
            return;
        // The second message waits behind the exit command. If the nested round stops at the
        // command, that message is left for the outer loop and is logged at depth 0 instead of 1.
        PostMessageA(w.hWnd, WM_COMMAND, kCmdExitQuillmark, 0);
        PostMessageA(w.hWnd, kMsgB, 0, 0);
        EngPumpMessages(0, 0);
        // At the outer level the exit command goes by like any other.
        PostMessageA(w.hWnd, WM_COMMAND, kCmdExitQuillmark, 0);
        PostMessageA(w.hWnd, kMsgC, 0, 0);
    };
    PostMessageA(w.hWnd, kMsgA, 0, 0);
    AppMessageLoop(FALSE, TRUE, FALSE, FALSE, nullptr);
    // The first exit command is seen at depth 1 and ends the nested round. The second arrives at
    // depth 0, and kMsgC after it proves that the outer loop went on.
    const std::vector<LOOPSEEN> expected = {
        {kMsgA, 0}, {WM_COMMAND, 1}, {kMsgB, 0}, {WM_COMMAND, 0}, {kMsgC, 0},
    };
    EXPECT_EQ(LoopWindow::s_seen, expected);
    EXPECT_EQ(g_appLoop.wPumpDepth, 0);
    EXPECT_EQ(app.m_vbaLoop.nLoopNesting, 0);
}

TEST_F(MainLoop, QuitEndsTheNestedRoundAndThenTheOuterLoopWithItsCode)
{
    for (const bool bWithApp : {true, false}) {
        SCOPED_TRACE(bWithApp ? "on the application object" : "without one");
        LoopWindow w;
        // The object is never passed to the loop; its mere existence makes the difference between
        // the two rounds.
        std::unique_ptr<CLoopApp> pApp;
        if (bWithApp) {
            pApp = std::make_unique<CLoopApp>();
            pApp->fnIdle = [](LONG) { return FALSE; };
        }
        bool bNestedReturned = false;
        bool bQuitSeenByNested = false;
        LoopWindow::s_action = [&](UINT uMsg, WPARAM) {
            if (uMsg != kMsgA)
                return;
            // The quit is posted inside the handler, so the nested round is the first to take it
            // and must post it again for the loop above.
            PostQuitMessage(5);
            EngPumpMessages(0, 0);
            bNestedReturned = true;
            MSG probe{};
            // Only looks and leaves the message in the queue, because the outer loop still has to
            // receive it.
            bQuitSeenByNested = PeekMessageA(&probe, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
        };
        PostMessageA(w.hWnd, kMsgA, 0, 0);
        // Neither loop waits, so a lost quit shows as a missing one, never as a hang.
        AppMessageLoop(FALSE, FALSE, FALSE, FALSE, nullptr);
        EXPECT_TRUE(bNestedReturned);
        EXPECT_TRUE(bQuitSeenByNested) << "the nested round posted it again";
        MSG msg{};
        // Taken out this time, so that the second round does not start with a quit already
        // waiting. Its wParam must still be the 5 given above after passing through both loops.
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the outer loop posted it again";
        EXPECT_EQ(msg.wParam, 5u);
    }
}

// The close level is the nesting level of the outermost loop that asked for closing: 1 if the
// outer loop asked, 2 if only the nested one did, 0 if neither. Falling back to level 1 posts
// WM_CLOSE at the nested end. Leaving level 2 only clears it, and the window is then closed when
// the outermost loop ends, which happens even if nobody asked.
TEST_F(MainLoop, TheCloseLevelClosesTheRecordedWindowWhenItsLevelIsLeft)
{
    struct ROW {
        const char* name;
        BOOL bOuterClose;
        BOOL bNestedClose;
        bool bRecorded;
        LONG nLevelInside;     // the close level while the nested loop runs
        bool bClosedAtNestedEnd;
        bool bClosedAtOuterEnd;
    } rows[] = {
        {"both ask: the outer level is kept", TRUE, TRUE, true, 1, true, true},
        {"the outer asks: returning to it closes", TRUE, FALSE, true, 1, true, true},
        {"the nested asks: its level is cleared, the end of all closes", FALSE, TRUE, true, 2, false, true},
        {"nobody asks: the end of all closes", FALSE, FALSE, true, 0, false, true},
        {"no window recorded", TRUE, TRUE, false, 1, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LoopWindow w;
        LoopWindow toClose;
        CLoopApp app;
        app.fnIdle = [](LONG) { return FALSE; };
        app.m_vbaLoop.hWndToClose = row.bRecorded ? toClose.hWnd : nullptr;
        LONG nLevelInside = -1;
        LONG nNestingInside = -1;
        bool bClosedAtNestedEnd = false;
        LoopWindow::s_action = [&](UINT uMsg, WPARAM) {
            if (uMsg != kMsgA)
                return;
            // Posted before the nested loop starts, so it is dispatched while the nesting count is
            // 2, the moment at which the levels are read.
            PostMessageA(w.hWnd, kMsgB, 0, 0);
            AppMessageLoop(FALSE, FALSE, FALSE, row.bNestedClose, nullptr);
            MSG msg{};
            // Removing the message keeps the outer loop from dispatching it and makes the later
            // check see only a close posted at the outer end.
            bClosedAtNestedEnd = PeekMessageA(&msg, toClose.hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
        };
        LoopWindow::s_seen.clear();
        // Copied by value before s_action is replaced. The wrapper calls this copy; calling
        // s_action itself would recurse without end.
        const auto fnInner = LoopWindow::s_action;
        LoopWindow::s_action = [&](UINT uMsg, WPARAM wParam) {
            if (uMsg == kMsgB) {
                nLevelInside = app.m_vbaLoop.nCloseLevel;
                nNestingInside = app.m_vbaLoop.nLoopNesting;
            }
            fnInner(uMsg, wParam);
        };
        PostMessageA(w.hWnd, kMsgA, 0, 0);
        AppMessageLoop(FALSE, FALSE, FALSE, row.bOuterClose, nullptr);
        MSG msg{};
        const bool bClosedAtOuterEnd = PeekMessageA(&msg, toClose.hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
        EXPECT_EQ(nNestingInside, 2);
        EXPECT_EQ(nLevelInside, row.nLevelInside);
        EXPECT_EQ(bClosedAtNestedEnd, row.bClosedAtNestedEnd);
        EXPECT_EQ(bClosedAtOuterEnd, row.bClosedAtOuterEnd);
        EXPECT_EQ(app.m_vbaLoop.nLoopNesting, 0);
        EXPECT_EQ(app.m_vbaLoop.nCloseLevel, 0);
    }
}

TEST_F(MainLoop, PumpMessagesLowersItsDepthOnEveryPathAndRunsADeferredUnlock)
{
    struct ROW {
        const char* name;
        WORD wLockDepth;
        WORD cDeferred;
        int nResult;
        WORD cDeferredAfter;
        int nUnlocks;
    } rows[] = {
        {"no unlock asked: the lowered depth", 4, 0, 3, 0, 0},
        {"an unlock asked at the lock's depth: its result", 4, 1, 0, 0, 1},
        {"an unlock asked in a round deeper than the lock: kept", 3, 2, 3, 2, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        // The round raises the depth from 3 to 4 while it runs, and a deferred unlock is carried
        // out only if the lock was taken at that depth. With lock depth 4 and one request the
        // count of 5 drops straight to 0 and the result is 0. With lock depth 3 both requests stay
        // pending and the result is the lowered depth, 3.
        g_appLoop.wPumpDepth = 3;
        g_vwWnd.wLockPumpDepth = row.wLockDepth;
        g_vwWnd.cLockPendingEnd = row.cDeferred;
        g_vwWnd.cWindowLock = 5;
        EXPECT_EQ(EngPumpMessages(0, 0), row.nResult);
        EXPECT_EQ(g_appLoop.wPumpDepth, 3);
        EXPECT_EQ(g_vwWnd.cLockPendingEnd, row.cDeferredAfter);
        EXPECT_EQ(g_vwWnd.cWindowLock, row.nUnlocks != 0 ? 0 : 5) << "the unlock ends the whole lock";
        // Rows without an unlock leave the lock count at 5, so it is cleared by hand.
        g_vwWnd.cWindowLock = 0;
    }
}

// No application object is made here. Both messages are still logged at depth 1, and the result 0
// is the depth after it has been lowered again.
TEST_F(MainLoop, ANestedRoundWithoutTheApplicationStillDispatches)
{
    LoopWindow w;
    PostMessageA(w.hWnd, kMsgA, 0, 0);
    PostMessageA(w.hWnd, kMsgB, 0, 0);
    EXPECT_EQ(EngPumpMessages(0, 0), 0);
    const std::vector<LOOPSEEN> expected = {{kMsgA, 1}, {kMsgB, 1}};
    EXPECT_EQ(LoopWindow::s_seen, expected);
}

// ---- Deferred idle actions ----

std::vector<std::string> s_deferLog;

// Notes the state of the main window at the moment of destruction, which cannot be read afterwards
// because the earlier state is put back by then.
LRESULT CALLBACK DeferDestroyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_DESTROY)
        s_deferLog.push_back(IsWindowEnabled(g_hWndMain) ? "destroy, main enabled" : "destroy, main disabled");
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class DeferredIdle : public LoopTest {
protected:
    void SetUp() override
    {
        // Must run before the main window is recorded, since the reset sets g_hWndMain to null.
        // The window itself is a member and already exists by now.
        LoopTest::SetUp();
        s_deferLog.clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DeferDestroyProc;
        wc.lpszClassName = "QmDeferTest";
        RegisterClassA(&wc);
        m_hVictim = CreateWindowExA(0, "QmDeferTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g_hWndMain = m_main.hWnd;
    }
    void TearDown() override
    {
        // A test whose deferred actions never ran leaves the victim standing; no window of this
        // fixture may outlive it (a later test takes the process's first window as its owner).
        if (m_hVictim != nullptr && IsWindow(m_hVictim))
            DestroyWindow(m_hVictim);
        m_hVictim = nullptr;
        LoopTest::TearDown();
    }
    // Asks for every action; the callback logs and the nested round takes a posted message.
    void AskForEverything()
    {
        // The callback captures nothing and reaches the log through a file-level variable, so it
        // fits a plain function pointer.
        g_appDeferred.pfnCallback = [] { s_deferLog.push_back("callback"); };
        g_appDeferred.fPump = TRUE;
        g_appDeferred.fWaitCursorEnd = TRUE;
        g_appDeferred.hWndDestroy = m_hVictim;
        // Gives the nested round something to dispatch; its place in the log shows when the round
        // ran.
        PostMessageA(m_main.hWnd, kMsgA, 0, 0);
    }
    LoopWindow m_main;
    HWND m_hVictim = nullptr;
};

TEST_F(DeferredIdle, RunsEveryActionInOrderAndKeepsTheMainWindowsState)
{
    for (const BOOL bMainDisabled : {TRUE, FALSE}) {
        SCOPED_TRACE(bMainDisabled ? "main window disabled" : "main window enabled");
        s_deferLog.clear();
        EngSeamCallsClear();
        LoopWindow::s_seen.clear();
        // The first pass destroys the victim, so the second needs a new one.
        if (!IsWindow(m_hVictim))
            m_hVictim = CreateWindowExA(0, "QmDeferTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        EnableWindow(g_hWndMain, !bMainDisabled);
        LoopWindow::s_action = [](UINT uMsg, WPARAM) {
            if (uMsg == kMsgA)
                s_deferLog.push_back("nested round");
        };
        AskForEverything();
        // Puts up the wait cursor first, otherwise the check that it ended would prove nothing.
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        EngRunDeferredIdle();
        EngSeamRecord("end");
        // The last entry reads "main enabled" even when the main window started out disabled: it
        // has to be enabled for the destruction and put back to its former state after it, as
        // checked below.
        const std::vector<std::string> expected = {"callback", "nested round", "destroy, main enabled"};
        EXPECT_EQ(s_deferLog, expected);
        EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_WAIT)) << "the wait cursor ended";
        EXPECT_EQ(g_vwWnd.cLockPendingEnd, 1) << "the nested round counts a deferred unlock";
        EXPECT_FALSE(IsWindow(m_hVictim));
        EXPECT_EQ(IsWindowEnabled(g_hWndMain), !bMainDisabled);
        EXPECT_TRUE(g_appDeferred.fRan);
        EXPECT_FALSE(g_appDeferred.fPump);
        EXPECT_FALSE(g_appDeferred.fWaitCursorEnd);
        EXPECT_EQ(g_appDeferred.hWndDestroy, nullptr);
        EXPECT_EQ(g_appDeferred.pfnCallback, nullptr);
        EXPECT_FALSE(g_appDeferred.fRunning);
        // The next pass expects exactly 1 again, so the count must not carry over.
        g_vwWnd.cLockPendingEnd = 0;
    }
}

// The two refusals differ: a call made while the actions run leaves the requests in place, but one
// refused for inhibited input drops the callback without calling it. 0x12 contains the bit 0x02
// and still lets the actions run, so the mode is not judged by that bit alone.
TEST_F(DeferredIdle, NothingRunsWhileTheyRunOrWhileAMacroInhibitsInput)
{
    struct ROW {
        const char* name;
        BOOL bRunning;
        DWORD dwMode;
        BOOL bInhibited;
        bool bRuns;
        bool bCallbackKept;
    } rows[] = {
        {"already running", TRUE, 0, FALSE, false, true},
        {"input inhibited under the macro mode", FALSE, 0x02, TRUE, false, false},
        {"inhibited, another mode", FALSE, 0x12, TRUE, true, false},
        {"macro mode, input allowed", FALSE, 0x02, FALSE, true, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_deferLog.clear();
        // A row whose actions did not run leaves its posted message waiting, and it would
        // otherwise be dispatched in a later row's nested round.
        DrainQueue();
        if (!IsWindow(m_hVictim))
            m_hVictim = CreateWindowExA(0, "QmDeferTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g_appDeferred = APPDEFERRED{};
        AskForEverything();
        // Set after the requests are made and after the state is replaced above, which would clear
        // it.
        g_appDeferred.fRunning = row.bRunning;
        g_dwAppMode = row.dwMode;
        g_objLoopSeams.fInputInhibited = row.bInhibited;
        EngRunDeferredIdle();
        EXPECT_EQ(!s_deferLog.empty(), row.bRuns);
        EXPECT_EQ(g_appDeferred.pfnCallback != nullptr, row.bCallbackKept);
        EXPECT_EQ(IsWindow(m_hVictim) == FALSE, row.bRuns);
        EXPECT_EQ(g_appDeferred.fRan != FALSE, row.bRuns);
    }
}

TEST_F(DeferredIdle, AMessageOfTheNestedRoundCannotStartThemAgain)
{
    int nCallbacks = 0;
    // The callback is a plain function pointer and cannot capture the local counter, so it goes
    // through this static pointer, set again on each run.
    static int* s_pCount = nullptr;
    s_pCount = &nCallbacks;
    LoopWindow::s_action = [](UINT uMsg, WPARAM) {
        if (uMsg != kMsgA)
            return;
        g_appDeferred.pfnCallback = [] { ++*s_pCount; };
        // Called from inside the nested round, while the outer call is still at work. The running
        // flag turns it away, so the callback just requested is not called and the count stays 0.
        EngRunDeferredIdle();
    };
    g_appDeferred.fPump = TRUE;
    PostMessageA(m_main.hWnd, kMsgA, 0, 0);
    EngRunDeferredIdle();
    EXPECT_EQ(nCallbacks, 0);
    EXPECT_EQ(LoopWindow::s_seen.size(), 1u) << "the nested round ran once";
}

// ---- The outer loop ----

class OuterLoop : public LoopTest {
protected:
    // A test stopped early by an assertion can still hold an error report, so it is freed here.
    // User control and the resource texts are process-wide and would otherwise reach later tests.
    void TearDown() override
    {
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = nullptr;
        WresReset();
        AfxOleSetUserCtrl(TRUE);
        LoopTest::TearDown();
    }
};

// The fixture's reset leaves no main window. With the user in control Run then returns 0 without
// one idle call; with a client in control it enters the loop, and the quit posted at the first
// idle call comes back as its result, 9.
TEST_F(OuterLoop, RunEndsAtOnceWithoutAMainWindowWhenTheUserIsInControl)
{
    struct ROW {
        const char* name;
        BOOL bUserCtrl;
        int nExit;
        size_t cIdle;
    } rows[] = {
        {"the user in control: the program ends", TRUE, 0, 0},
        {"a client in control: the loop runs", FALSE, 9, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CLoopApp app;
        // A loop that runs ends at its first idle call with 9.
        app.fnIdle = [](LONG) {
            PostQuitMessage(9);
            return FALSE;
        };
        AfxOleSetUserCtrl(row.bUserCtrl);
        EXPECT_EQ(app.Run(), row.nExit);
        EXPECT_EQ(app.idleCounts.size(), row.cIdle);
        // Removes whatever the run left behind, so that a leftover quit cannot end the next row's
        // loop.
        DrainQueue();
    }
}

// UseLoopTexts has a text numbered 20500 but none for 0x700, so the second row must show the
// general text, number 4034. In both rows Run swallows the exception and returns 0.
TEST_F(OuterLoop, AnEngineExceptionIsReportedBackedUpAndEndsTheProgram)
{
    UseLoopTexts();
    struct ROW {
        const char* name;
        int nCode;
        const char* pszText;
    } rows[] = {
        {"a code with a message", 20500, "Engine failure 20500"},
        {"a code without one", 0x700, "The engine stopped"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each run is a whole life of the program, whose exit frees the error report and the
        // engine's state: each starts with its own.
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        // The engine is kept busy, so the backup's run is left pending: that shows it was asked for.
        g_eng.fOutlineLock = 1;
        // Boxes and backup state are cleared per row; otherwise the second row would count two
        // boxes and find the first row's backup still pending.
        PlatMsgBoxReset();
        EngSeamCallsClear();
        g_filBackup = FILBACKUPSTATE{};
        CLoopApp app;
        // The return type is spelled out because the body only throws: it would be deduced as
        // void, which does not fit a handler returning BOOL.
        app.fnIdle = [&row](LONG) -> BOOL { throw CQuillmarkException(row.nCode); };
        // There is no main window here, so with the user in control Run would end before the first
        // idle call and nothing would be thrown.
        AfxOleSetUserCtrl(FALSE);
        int nExit = -1;
        EXPECT_NO_THROW(nExit = app.Run());
        EXPECT_EQ(nExit, 0);
        EXPECT_TRUE(app.m_bEngineExceptionCaught);
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(8);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].strText, row.pszText);
        // The forced backup was asked for (and deferred, the engine being busy).
        EXPECT_TRUE(g_filBackup.fPending);
        // The nesting count must be lowered even when an exception leaves the loop instead of a
        // normal return.
        EXPECT_EQ(app.m_vbaLoop.nLoopNesting, 0);
        EXPECT_EQ(g_pAppErrorReport, nullptr) << "the exit freed the report";
    }
    // The common reset does not touch the engine lock or the backup state, so both are restored
    // here.
    g_eng.fOutlineLock = 0;
    g_filBackup = FILBACKUPSTATE{};
}

} // namespace
