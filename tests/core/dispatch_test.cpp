// dispatch_test.cpp: the dispatcher: guards, line-key memory, the repeat loop, the handlers by
// type, the error report after a command, the recorder and the counters on every path.
#include "cmdnumbers.h"
#include "disptest.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"

#include "core/qmexception.h"
#include "platform/win/ids.h"
#include "platform/win/winuser.h"
#include "engine/notices.h"
#include "support/tokhook.h"

namespace {

// What the test handlers saw.
struct HANDLED {
    // One entry per run, so the size gives the number of runs and the contents give their order.
    std::vector<WORD> numbers;
    // What the recording handler returns to the dispatcher. The depths below are those of the
    // latest run, as each run overwrites them.
    int nAnswer = 0;
    WORD wCommandDepth = 0;
    WORD wBatchDepth = 0;
    WORD wPushError = 0;   // an engine error the handler pushes, 0 none
};
// Global, because the handlers are plain functions that receive nothing but the token.
HANDLED g_handled;

int RecordingHandler(CQMToken* pToken)
{
    g_handled.numbers.push_back(pToken->m_wNumber);
    g_handled.wCommandDepth = g_tokDispatch.wCommandDepth;
    g_handled.wBatchDepth = g_tokDispatch.wBatchDepth;
    // The error is pushed while the command is still running, so the dispatcher finds it pending
    // when the handler returns.
    if (g_handled.wPushError != 0)
        DspPushError(g_handled.wPushError, nullptr);
    return g_handled.nAnswer;
}

// Leaves by an exception instead of a result, to test the paths on which the counters must be put
// back without a normal return.
int ThrowingHandler(CQMToken* /*pToken*/)
{
    throw CQuillmarkException(3);
}

// Product command records that run the recording handler, with no availability bits.
CMDENTRY ProductEntry(DWORD dwFlagsA = 0)
{
    return CMDENTRY{RecordingHandler, dwFlagsA, 0, nullptr, 0};
}

constexpr WORD kDialog = 0x8010;           // type 0
constexpr WORD kBatchExt = 0x85C0;         // type 10
constexpr WORD kExt11 = 0x8600;            // type 11
constexpr WORD kRangeCmd = 0x8400;         // type 6
constexpr WORD kReserved = 0x8700;         // type 12
constexpr WORD kQuery = 0x4000;            // type 18

class Dispatch : public DispTest {
protected:
    void SetUp() override
    {
        DispTest::SetUp();
        // Has to be cleared for every test: an answer or error number left over would change the
        // result of the next test's commands.
        g_handled = HANDLED{};
        // A task whose check answers 1 makes every command available, so that these tests
        // do not depend on the availability rules of the numbers they borrow.
        m_pPermit = AppRegisterTaskCallback(nullptr, 0, [](CQMToken*) { return 1; });
    }
    // Kept so that a test can withdraw the permission and bring in a check that refuses.
    TASKCALLBACK* m_pPermit = nullptr;
    // Sends a fresh token with the given origin. The origin matters: a user's command is held back
    // while a macro plays, and a replayed one is not recorded.
    static int Send(WORD wNumber, DWORD dwOrigin = kTokOriginProgram)
    {
        CQMToken t(wNumber);
        t.SetInternal(dwOrigin);
        return t.Send();
    }
    // Command depth, batch depth and update batch must be back at 0 however a command ended. A
    // depth left at 1 would make the next command look nested, and its errors would not be shown.
    static void ExpectCountersAtRest()
    {
        EXPECT_EQ(g_tokDispatch.wCommandDepth, 0);
        EXPECT_EQ(g_tokDispatch.wBatchDepth, 0);
        EXPECT_EQ(g_eng.cUpdateBatch, 0);
    }
};

TEST_F(Dispatch, TypesSendTheirHandlerOrAnswerWithoutRunning)
{
    CTokTestHandler h1(kCmdTabKey, RecordingHandler);
    CTokTestHandler h2(kDialog, RecordingHandler);
    CTokTestHandler h3(kCmdMoveRight, ProductEntry());
    struct ROW {
        const char* name;
        WORD wNumber;
        int nExpect;
        size_t cHandled;
    };
    const ROW rows[] = {
        {"type 2 runs its table handler", kCmdTabKey, 0, 1},
        {"type 0 runs its table handler", kDialog, 0, 1},
        {"type 5 runs through the executor", kCmdMoveRight, 0, 1},
        {"type 12 answers -93 and runs nothing", kReserved, kTokNotHandledHere, 0},
        {"type 18 is not sendable", kQuery, kTokNotSendable, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, because the expected count is for that row alone.
        g_handled.numbers.clear();
        EXPECT_EQ(Send(row.wNumber), row.nExpect);
        EXPECT_EQ(g_handled.numbers.size(), row.cHandled);
        ExpectCountersAtRest();
    }
    // The last two rows run no handler, so this is the depth that the third row's handler saw.
    EXPECT_EQ(g_handled.wCommandDepth, 1) << "the depth a handler runs at";
}

TEST_F(Dispatch, FixedRoutinesOfTypesThreeSixSevenAndEight)
{
    // No handlers are installed in this test: the routines built into the dispatcher do the work,
    // and the recorded seam calls show which of them ran.
    EXPECT_EQ(Send(0x8245), 0);   // OLE verb 4
    EXPECT_EQ(Send(kRangeCmd), 0);
    EXPECT_EQ(Send(kCmdDDECreateLink), 0);
    CQMToken var(0xC026);          // an application variable: envMajorVersion
    EXPECT_EQ(var.Send(), 0);
    ASSERT_EQ(var.m_cbResult, kTokResultBaseSize);
    EXPECT_EQ(var.m_pResult[kTokResultKindAt], kTokResultInteger);
    EXPECT_EQ(var.m_pResult[kTokResultValueAt], 9);
    const std::vector<SEAMCALL>& calls = EngSeamCalls();
    // Only the three calls of interest are kept, with their order. The recorder is called before
    // the OLE verb runs, with 0x8308 and not the number sent, and the range command adds none of
    // the three.
    std::vector<std::pair<std::string, LONG>> got;
    for (const SEAMCALL& c : calls) {
        const std::string n = c.pszName;
        if (n == "MacRecordToken" || n == "ObjRunOleVerb" || n == "ObjDdeLinkHandler")
            got.emplace_back(n, c.lValue);
    }
    const std::vector<std::pair<std::string, LONG>> want = {
        {"MacRecordToken", 0x8308}, {"ObjRunOleVerb", 4}, {"ObjDdeLinkHandler", kCmdDDECreateLink}};
    EXPECT_EQ(got, want);
}

TEST_F(Dispatch, UserCommandsWhilePlayingAreQueued)
{
    CTokTestHandler h1(kCmdTabKey, RecordingHandler);
    CTokTestHandler h2(kCmdSetCancel, RecordingHandler);
    g_objSeams.wMacState = WORD(kMacPlaying) | WORD(kMacRunning);
    // A value is put in beforehand, so that a refused command can be seen to leave the memory as
    // it was.
    g_tokDispatch.wLineKeyMemory = 0x822C;
    EXPECT_EQ(Send(kCmdTabKey, kTokOriginUser), kTokRefused);
    EXPECT_EQ(SeamCount("MacQueueUserToken"), 1);
    EXPECT_TRUE(g_handled.numbers.empty());
    EXPECT_EQ(g_tokDispatch.wLineKeyMemory, 0x822C) << "the early return moves nothing";
    EXPECT_EQ(Send(kCmdSetCancel, kTokOriginUser), 0) << "SetCancel still runs";
    EXPECT_EQ(Send(kCmdTabKey, kTokOriginProgram), 0) << "the program's own commands run";
    g_objSeams.wMacState |= kMacPaused;
    EXPECT_EQ(Send(kCmdTabKey, kTokOriginUser), 0) << "a paused macro lets the user in";
    g_objSeams.wMacState = 0;
    // With the macro state at 0, the flag for playing from a file takes over. The merge bit is
    // what lets the user's command through in that case.
    g_fMacFilePlay = TRUE;
    g_mrgSeams.wState = kMrgUserCommands;
    EXPECT_EQ(Send(kCmdTabKey, kTokOriginUser), 0) << "merge bit 0x04 lets the user in";
    // Four of the five sends ran. The refused first Tab is missing, as it was put in the queue and
    // not carried out.
    EXPECT_EQ(g_handled.numbers, (std::vector<WORD>{kCmdSetCancel, kCmdTabKey, kCmdTabKey, kCmdTabKey}));
}

TEST_F(Dispatch, LineKeysBecomeTheirVeryForm)
{
    CTokTestHandler h1(0x822C, RecordingHandler);
    CTokTestHandler h2(0x81EF, RecordingHandler);
    CTokTestHandler h3(kCmdTabKey, RecordingHandler);
    CTokTestHandler h4(0x0180, ProductEntry());
    // The first 0x822C runs as itself and is remembered, so the next two become 0x81EF. 0x0180
    // leaves the memory alone and the key after it is still changed. The Tab key clears the
    // memory, so the last 0x822C runs as itself again.
    for (WORD w : std::vector<WORD>{0x822C, 0x822C, 0x822C, 0x0180, 0x822C, kCmdTabKey, 0x822C})
        Send(w);
    EXPECT_EQ(g_handled.numbers, (std::vector<WORD>{0x822C, 0x81EF, 0x81EF, 0x0180, 0x81EF, kCmdTabKey, 0x822C}));
    EXPECT_EQ(g_tokDispatch.wLineKeyMemory, 0x822C);

    struct ROW {
        WORD wNumber;
        WORD wMemory;
        WORD wAfter;
    };
    // The columns are the command, the memory before it and the memory after it. A command keeps
    // the memory only for certain line keys: 0x0003 keeps 0x8231 but clears 0x822C, and 0x0318
    // keeps 0x822F but clears 0x822E.
    const ROW rows[] = {{0x0003, 0x8231, 0x8231}, {0x0003, 0x822C, 0},      {0x0026, 0x822F, 0x822F},
                        {0x0027, 0x822D, 0x822D}, {0x002A, 0x8230, 0x8230}, {0x0317, 0x822D, 0x822D},
                        {0x0318, 0x822F, 0x822F}, {0x0318, 0x822E, 0},      {0x8272, 0x8230, 0x8230},
                        {0x0050, 0x822C, 0}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wNumber);
        // Set directly and not by sending a line key, so that a row does not depend on the one
        // before it.
        g_tokDispatch.wLineKeyMemory = row.wMemory;
        Send(row.wNumber);
        EXPECT_EQ(g_tokDispatch.wLineKeyMemory, row.wAfter);
    }
}

TEST_F(Dispatch, RepeatCountByType)
{
    CTokTestHandler h1(kCmdMoveRight, ProductEntry());
    CTokTestHandler h2(kDialog, RecordingHandler);
    CTokTestHandler h3(kCmdMacroPlayDlg, RecordingHandler);
    CTokTestHandler h4(kCmdMacroFilePlay, RecordingHandler);
    CTokTestHandler h5(0x015D, ProductEntry());
    struct ROW {
        const char* name;
        WORD wNumber;
        size_t cRuns;
        WORD wPendingAfter;
    };
    // Every row starts with a repeat count of 3 pending. Afterwards 1 means that the count was
    // used up or handed on, and 3 means that it still waits for a later command. The range command
    // shows no runs because it does not use the recording handler.
    const ROW rows[] = {
        {"MoveRight runs three times", kCmdMoveRight, 3, 1},
        {"a dialog runs once and consumes it", kDialog, 1, 1},
        {"MacroPlayDlg leaves it", kCmdMacroPlayDlg, 1, 3},
        {"a range command leaves it", kRangeCmd, 0, 3},
        {"MacroFilePlay hands it on", kCmdMacroFilePlay, 1, 1},
        {"0x015D leaves it", 0x015D, 1, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_handled.numbers.clear();
        g_tokDispatch.wRepeatPending = 3;
        g_tokDispatch.wMacroRepeat = 0;
        Send(row.wNumber);
        EXPECT_EQ(g_handled.numbers.size(), row.cRuns);
        EXPECT_EQ(g_tokDispatch.wRepeatPending, row.wPendingAfter);
        // Playing a macro from a file moves the 3 to the macro's own repeat count. The other
        // commands leave that count at 0.
        EXPECT_EQ(g_tokDispatch.wMacroRepeat, row.wNumber == kCmdMacroFilePlay ? 3 : 0);
    }
    // A non-zero result stops the loop; 5 reaches the report's input and comes back.
    g_handled.numbers.clear();
    // Three runs are pending, but the first one answers 5, so a single run is expected.
    g_handled.nAnswer = 5;
    g_tokDispatch.wRepeatPending = 3;
    CTokTestHandler h6(kCmdTabKey, RecordingHandler);
    EXPECT_EQ(Send(kCmdTabKey), 5);
    EXPECT_EQ(g_handled.numbers.size(), 1u);
    EXPECT_TRUE(Boxes().empty()) << "5 is answered unchanged, without a box";
}

TEST_F(Dispatch, BatchTypesAndDialogClasses)
{
    CTokTestHandler h1(kCmdMacroPlayDlg, RecordingHandler);
    CTokTestHandler h2(kBatchExt, RecordingHandler);
    CTokTestHandler h3(kExt11, RecordingHandler);
    EXPECT_EQ(Send(kCmdMacroPlayDlg), 0);
    // Read from inside the handler: the batch is open while the command runs and closed again once
    // Send returns.
    EXPECT_EQ(g_handled.wBatchDepth, 1);
    EXPECT_EQ(g_handled.wCommandDepth, 1);
    EXPECT_EQ(Send(kBatchExt), 0);
    // Two batch commands have run by now, yet the dialog classes were registered once.
    EXPECT_EQ(SeamCount("DlgRegisterDialogClasses"), 1) << "a success is remembered";
    ExpectCountersAtRest();

    // The remembered success has to be forgotten first, or the failing registration set up next
    // would never be tried.
    AppDialogClassesReset();
    g_fDlgSeamClassesRegister = FALSE;
    g_handled.numbers.clear();
    // With registration failing, these commands end before their handlers run. The counters must
    // come down on this early way out as well.
    for (WORD w : {kCmdMacroPlayDlg, kBatchExt, kExt11}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Send(w), kTokFailed);
        ExpectCountersAtRest();
    }
    EXPECT_TRUE(g_handled.numbers.empty());
    g_objSeams.wMacState = 0;
    // An error is left pending and a further command is sent. Only an outermost command shows and
    // clears errors, so this would fail if one of the failures above had left the depth raised.
    AppErrorSet(g_pAppErrorReport, 3, 9000, 0);
    Send(kCmdTabKey);
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport)) << "the depth came back to 0, so errors show again";
}

TEST_F(Dispatch, ExceptionsPassThroughWithCountersRestored)
{
    CTokTestHandler h1(kCmdMacroPlayDlg, ThrowingHandler);
    // The quiet flag makes the executor hold back refreshes during the command, which adds a
    // counter that the exception must also bring down.
    CTokTestHandler h2(kCmdMoveRight, CMDENTRY{ThrowingHandler, kCmdAQuiet, 0, nullptr, 0});
    // A lock count above 0 shows that the unwinding returns to the saved value and does not simply
    // set it to 0.
    g_vwWnd.cWindowLock = 2;
    EXPECT_THROW(Send(kCmdMacroPlayDlg), CQuillmarkException);
    ExpectCountersAtRest();
    EXPECT_THROW(Send(kCmdMoveRight), CQuillmarkException);
    ExpectCountersAtRest();
    EXPECT_EQ(g_eng.cRefreshHold, 0) << "the quiet depth came down";
    EXPECT_EQ(g_vwWnd.cWindowLock, 2);
    g_vwWnd.cWindowLock = 0;
}

TEST_F(Dispatch, ErrorsAreShownByTheOutermostCommand)
{
    CTokTestHandler h1(kCmdTabKey, RecordingHandler);
    g_handled.nAnswer = 4;
    g_handled.wPushError = 20500;
    // The handler answers 4, but the caller gets the number of the pushed error.
    EXPECT_EQ(Send(kCmdTabKey), 20500);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].strText, "Engine ");

    // While a macro plays unpaused the error is only cleared.
    g_objSeams.wMacState = kMacPlaying;
    EXPECT_EQ(Send(kCmdTabKey), 20500);
    // Still the one box from before: the error was dropped without being shown, though the caller
    // received its number.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));

    // Notices queued during a command become a report of class 2.
    g_objSeams.wMacState = 0;
    g_handled.nAnswer = 0;
    g_handled.wPushError = 0;
    // Answers 0 only if the notice was really queued. Otherwise -96 would come back and fail the
    // next check, before the box is looked at.
    CTokTestHandler h2(kDialog, static_cast<TOKHANDLER>([](CQMToken*) { return EngQueueNoticeCode(0x5001) == 1 ? 0 : -96; }));
    EXPECT_EQ(Send(kDialog), 0);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].strCaption, "Notice");
}

TEST_F(Dispatch, RecorderTakesWhatItsRulesAllow)
{
    CTokTestHandler h1(kCmdTabKey, RecordingHandler);
    CTokTestHandler h2(kDialog, RecordingHandler);
    CTokTestHandler h3(kCmdMoveRight, ProductEntry());
    CTokTestHandler h4(0x0048, ProductEntry());   // 72: not on the never-recorded list
    g_objSeams.wMacState = kMacRecording;
    struct ROW {
        const char* name;
        WORD wNumber;
        DWORD dwOrigin;
        int nTask;
        bool bRecorded;
    };
    const ROW rows[] = {
        {"type 2 with no macro task", kCmdTabKey, kTokOriginProgram, 0, true},
        {"type 2 while a task records", kCmdTabKey, kTokOriginProgram, 1, false},
        {"origin 2 never", kCmdTabKey, kTokOriginReplayed, 0, false},
        {"a dialog without a task", kDialog, kTokOriginProgram, 0, false},
        {"a dialog a task records", kDialog, kTokOriginProgram, 1, true},
        {"MoveRight never", kCmdMoveRight, kTokOriginProgram, 0, false},
        {"another product command", 0x0048, kTokOriginProgram, 0, true},
        {"type 12 never", kReserved, kTokOriginProgram, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        DBMSetRecordInMacroTask(row.nTask);
        // Cleared a second time, after the task flag is set, so that only calls made by the
        // command itself are counted.
        EngSeamCallsClear();
        Send(row.wNumber, row.dwOrigin);
        EXPECT_EQ(SeamCount("MacRecordToken"), row.bRecorded ? 1 : 0);
    }
    EXPECT_EQ(DBMQueryRecordInMacroTask(), 0) << "the last dialog cleared the task's flag";
    // While the recorder is holding, the null command is not recorded, but the dispatcher still
    // notes that it came through.
    g_fMacSeamHolding = TRUE;
    EngSeamCallsClear();
    EXPECT_EQ(Send(0x8272), 0);
    EXPECT_EQ(SeamCount("MacRecordToken"), 0);
    EXPECT_EQ(g_tokDispatch.fNullCommand, 1u);
}

TEST_F(Dispatch, WindowLockRunsOneNestedRound)
{
    CTokTestHandler h1(kCmdTabKey, RecordingHandler);
    g_vwWnd.cWindowLock = 1;
    // The nested round takes what waits in the queue.
    MSG msg{};
    // The posted message is a probe. A nested round takes it from the queue, so finding none
    // afterwards proves that the round ran.
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 7, 0, 0);
    Send(kCmdTabKey);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE)) << "a round ran after the command";
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 7, 0, 0);
    Send(0x8272);
    // Here the probe must still be waiting. PM_REMOVE takes it out, so it does not reach the
    // commands that follow.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE)) << "not after the null command";

    // A product command that leaves a lock behind is released to the saved count.
    CTokTestHandler h2(kCmdMoveRight, CMDENTRY{[](CQMToken*) {
                                                CmdBeginWindowLock(0);
                                                return 0;
                                            },
                                            0, 0, nullptr, 0});
    Send(kCmdMoveRight);
    EXPECT_EQ(g_vwWnd.cWindowLock, 1);
    g_vwWnd.cWindowLock = 0;
}

TEST_F(Dispatch, UnavailableCommandsAreRefused)
{
    CTokTestHandler h1(kCmdTabKey, RecordingHandler);
    // The first task's check is what availability asks first.
    AppUnregisterTaskCallback(m_pPermit);
    // A check that answers 0 makes the command unavailable. The fixture's permitting task had to
    // go first, as its answer of 1 would have been taken before this one.
    TASKCALLBACK* pTask = AppRegisterTaskCallback(nullptr, 0, [](CQMToken*) { return 0; });
    EXPECT_EQ(Send(kCmdTabKey), kTokRefused);
    EXPECT_TRUE(g_handled.numbers.empty());
    ExpectCountersAtRest();
    AppUnregisterTaskCallback(pTask);
    // An external handler answers first.
    TestSetTokenHook([](CQMToken*) { return -96; });
    EXPECT_EQ(Send(kCmdTabKey), -96);
    TestSetTokenHook([](CQMToken*) { return 0; });
    EXPECT_EQ(Send(kCmdTabKey), 0);
    EXPECT_TRUE(g_handled.numbers.empty());
}

}  // namespace

TEST_F(Dispatch, CommandsRaiseTheIdleRefreshRequests)
{
    CTokTestHandler h1(kCmdTabKey, RecordingHandler);
    CTokTestHandler h2(kCmdMoveRight, ProductEntry());
    struct ROW {
        const char* name;
        WORD wNumber;
        bool bRaised;
    };
    const ROW rows[] = {
        {"a type 2 command raises all three", kCmdTabKey, true},
        {"a product command leaves them to the executor", kCmdMoveRight, false},
        {"the null command raises none", 0x8272, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appIdleRequests = APPIDLEREQUESTS{};
        // Set beforehand, so that a command which lifts the suppression can be told from one that
        // leaves it alone.
        g_appIdleRequests.fUiRefreshSuppressed = TRUE;
        EngSeamCallsClear();
        g_eng.fRevealNotice = 1;   // the reveal-codes notice clears it: no window shows the codes
        Send(row.wNumber);
        EXPECT_EQ(g_appIdleRequests.fAppBarBoxes, row.bRaised ? TRUE : FALSE);
        EXPECT_EQ(g_appIdleRequests.fCommandStates, row.bRaised ? TRUE : FALSE);
        EXPECT_EQ(g_appIdleRequests.fBars, row.bRaised ? TRUE : FALSE);
        EXPECT_EQ(g_appIdleRequests.fUiRefreshSuppressed, row.bRaised ? FALSE : TRUE);
        EXPECT_EQ(g_eng.fRevealNotice, row.bRaised ? 0 : 1) << "the reveal-codes pane was told";
    }
}

TEST_F(Dispatch, IdleRequestsAreRaisedBeforeTheHandlerRuns)
{
    // Static, because the handler is a lambda without captures and can reach no local variable of
    // the test.
    static bool s_bRaisedBefore = false;
    CTokTestHandler h(kCmdTabKey, [](CQMToken*) {
        s_bRaisedBefore = g_appIdleRequests.fAppBarBoxes && g_appIdleRequests.fCommandStates && g_appIdleRequests.fBars;
        return 0;
    });
    // The initialiser runs only once in the process, so the flag is cleared here in case the test
    // is run again.
    s_bRaisedBefore = false;
    EXPECT_EQ(Send(kCmdTabKey), 0);
    EXPECT_TRUE(s_bRaisedBefore);
}
