// predispatch_test.cpp: task callbacks and the pre-dispatch switch.
#include "cmdnumbers.h"
#include "disptest.h"

#include "engine/tokenparam.h"
#include "platform/win/winuser.h"
#include "support/curdocwnd.h"

namespace {

// Sends command numbers through the dispatcher and compares what arrives at recording handlers. A
// sent token passes the task callbacks and then the pre-dispatch switch, which may let it through,
// replace it by a successor or redirect it according to table and selection state. Handlers log to
// globals, which the fixture clears before a test, and take a snapshot of engine state that is put
// back once the command ends. Tests that borrow command numbers call PermitAll first, or the
// availability rules could refuse a number before the switch is reached.
struct SEEN {
    WORD wNumber;
    UINT cParams;
    DWORD dwFirstType;
    LONG lFirst;
    BYTE bTable;          // the table byte while the handler ran
    BYTE fTypingRun;
    WORD cRefreshHold;
};
std::vector<SEEN> g_seen;

// Engine state is copied while the command runs, because table byte, typing flag and refresh hold
// are restored by the time Send returns. For a text parameter lFirst is its first character,
// otherwise the plain value.
int SeeingHandler(CQMToken* pToken)
{
    SEEN s{pToken->m_wNumber, pToken->m_cParams, 0, 0, g_eng.doc.bTableState, g_eng.fTypingRun, g_eng.cRefreshHold};
    if (pToken->m_cParams != 0) {
        s.dwFirstType = pToken->Param(0).dwType;
        s.lFirst = pToken->Param(0).dwType == kTpString
                       ? *static_cast<const WCHAR16*>(pToken->ParamPointer(0))
                       : pToken->ParamValue(0);
    }
    g_seen.push_back(s);
    return 0;
}

CMDENTRY Seeing()
{
    return CMDENTRY{SeeingHandler, 0, 0, nullptr, 0};
}

std::vector<WORD> SeenNumbers()
{
    std::vector<WORD> v;
    for (const SEEN& s : g_seen)
        v.push_back(s.wNumber);
    return v;
}

// Task handlers and their log.
std::vector<std::string> g_taskLog;
// Gives the plain handler functions access to their own list record. A test has to set it before
// sending, as the handlers use it without a check.
TASKCALLBACK* g_pSelf = nullptr;
// This answer, -93, passes the command on to the next task and finally to its handler. Another
// answer ends the search and becomes the result of Send.
int g_nTaskAnswer = kTokNotHandledHere;

int TaskHandler(CQMToken* pToken)
{
    g_taskLog.push_back("task " + std::to_string(pToken->m_wNumber));
    return g_nTaskAnswer;
}

// Sends the number it is just handling. The recursion ends because the dispatcher skips a task
// that is still running; otherwise this would not return.
int ResendingTask(CQMToken* pToken)
{
    g_taskLog.push_back("resend " + std::to_string(pToken->m_wNumber));
    CQMToken again(pToken->m_wNumber);
    again.Send();
    return kTokNotHandledHere;
}

int SelfRemovingTask(CQMToken* /*pToken*/)
{
    AppUnregisterTaskCallback(g_pSelf);
    // The record is read after it was unregistered. That works because a running task is just
    // marked finished and is freed after its handler returns.
    g_taskLog.push_back(g_pSelf->fFinished ? "finished, still readable" : "not finished");
    return kTokNotHandledHere;
}

// Adds a task and then removes itself, so the walk has to find the new record by way of one that
// is already marked finished.
int RegisteringTask(CQMToken* /*pToken*/)
{
    g_taskLog.push_back("registering");
    AppRegisterTaskCallback(TaskHandler, 2, nullptr);
    AppUnregisterTaskCallback(g_pSelf);
    return kTokNotHandledHere;
}

// Used as a check function, where 0 refuses the command and 1, as in PermitAll, allows it.
int RefusingCheck(CQMToken* /*pToken*/)
{
    return 0;
}

class PreDispatch : public DispTest {
protected:
    void SetUp() override
    {
        DispTest::SetUp();
        g_seen.clear();
        g_taskLog.clear();
        g_pSelf = nullptr;
        g_nTaskAnswer = kTokNotHandledHere;
        m_doc = DOCSTATE{};
        // A current document is required for the switch to act at all; the successor test sets
        // this to null to show the difference.
        g_eng.hDocCurrent = &m_doc;
        g_eng.doc = DOCSTATE{};
    }
    static int Send(WORD wNumber, DWORD dwOrigin = kTokOriginProgram)
    {
        CQMToken t(wNumber);
        t.SetInternal(dwOrigin);
        return t.Send();
    }
    // A task whose check answers 1 makes every command available, so that a test does not
    // depend on the availability rules of the numbers it borrows.
    static void PermitAll() { AppRegisterTaskCallback(nullptr, 0, [](CQMToken*) { return 1; }); }
    DOCSTATE m_doc{};
};

TEST_F(PreDispatch, TasksSeeRefuseAndTakeCommands)
{
    CTokTestHandler h(kCmdTabKey, SeeingHandler);
    // Invented window values. They serve for comparison with the current window and do not belong
    // to real windows.
    HWND hWndA = reinterpret_cast<HWND>(0x1000);
    TestCurrentDocWnd current(hWndA);
    TASKCALLBACK* pTask = AppRegisterTaskCallback(TaskHandler, 1, nullptr);
    ASSERT_NE(pTask, nullptr);
    // Registration ties the task to the window that is current at that moment, which is why the
    // later change of window silences it.
    EXPECT_EQ(pTask->hWnd, hWndA);
    EXPECT_EQ(Send(kCmdTabKey), 0);
    EXPECT_EQ(g_taskLog, (std::vector<std::string>{"task " + std::to_string(kCmdTabKey)}));

    current.Set(reinterpret_cast<HWND>(0x2000));
    g_taskLog.clear();
    Send(kCmdTabKey);
    EXPECT_TRUE(g_taskLog.empty()) << "a task sees only commands sent while its window is current";

    current.Set(hWndA);
    g_nTaskAnswer = 17;
    EXPECT_EQ(Send(kCmdTabKey), 17) << "an answer other than -93 is the answer";
    g_nTaskAnswer = kTokNotHandledHere;

    // The check is put into the existing record. It is asked before the command runs, so the
    // refused command leaves g_seen empty.
    pTask->pfnCheck = RefusingCheck;
    g_seen.clear();
    EXPECT_EQ(Send(kCmdTabKey), kTokRefused);
    EXPECT_TRUE(g_seen.empty());
    AppUnregisterTaskCallback(pTask);
    EXPECT_EQ(g_pTaskCallbacks, nullptr);
}

TEST_F(PreDispatch, TaskListStaysSoundWhileHandlersChangeIt)
{
    CTokTestHandler h(kCmdTabKey, SeeingHandler);
    g_pSelf = AppRegisterTaskCallback(ResendingTask, 0, nullptr);
    Send(kCmdTabKey);
    EXPECT_EQ(g_taskLog.size(), 1u) << "a running handler is not entered again for its own command";
    // Inner and outer command both reach the handler, while the task logged just one of them.
    EXPECT_EQ(g_seen.size(), 2u);
    AppUnregisterTaskCallback(g_pSelf);

    g_taskLog.clear();
    g_pSelf = AppRegisterTaskCallback(SelfRemovingTask, 0, nullptr);
    Send(kCmdTabKey);
    EXPECT_EQ(g_taskLog, (std::vector<std::string>{"finished, still readable"}));
    EXPECT_EQ(g_pTaskCallbacks, nullptr) << "freed once the handler returned";

    g_taskLog.clear();
    g_pSelf = AppRegisterTaskCallback(RegisteringTask, 0, nullptr);
    Send(kCmdTabKey);
    EXPECT_EQ(g_taskLog, (std::vector<std::string>{"registering", "task " + std::to_string(kCmdTabKey)}))
        << "the walk reads the next record after the handler: the new task is seen";
    ASSERT_NE(g_pTaskCallbacks, nullptr);
    // The record left is the one RegisteringTask added with data 2; the task that removed itself
    // is gone from the list.
    EXPECT_EQ(g_pTaskCallbacks->dwData, 2u);
    EXPECT_EQ(g_pTaskCallbacks->pNext, nullptr);

    // Empties the list, so that p1 becomes its head in the checks that follow. New records go to
    // the tail, and the links must agree in both directions.
    AppUnregisterTaskCallback(g_pTaskCallbacks);
    TASKCALLBACK* p1 = AppRegisterTaskCallback(TaskHandler, 1, nullptr);
    TASKCALLBACK* p2 = AppRegisterTaskCallback(TaskHandler, 2, nullptr);
    EXPECT_EQ(g_pTaskCallbacks, p1);
    EXPECT_EQ(p1->pNext, p2);
    EXPECT_EQ(p2->pPrev, p1);
    // Makes the next heap allocation fail. Registering then answers null and reports the error.
    PlatHeapFailAt(GetProcessHeap(), 1);
    EXPECT_EQ(AppRegisterTaskCallback(TaskHandler, 3, nullptr), nullptr);
    EXPECT_EQ(g_pAppErrorReport->dwCode, 259u) << "code 4 reported";
}

TEST_F(PreDispatch, SwitchSendsSuccessors)
{
    PermitAll();
    CTokTestHandler h1(0x84D6, SeeingHandler);
    CTokTestHandler h2(0x866F, SeeingHandler);
    CTokTestHandler h3(0x85EC, SeeingHandler);
    CQMToken old(0x8006);
    // Two parameters are attached so that the successor, which arrives with none, shows that they
    // are dropped.
    ASSERT_TRUE(old.SetParamCount(2));
    old.SetParamInteger(0, 5);
    EXPECT_EQ(old.Send(), 0);
    Send(0x809C);
    Send(0x8053);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].wNumber, 0x84D6);
    EXPECT_EQ(g_seen[0].cParams, 0u) << "parameters are not carried over";
    EXPECT_EQ(g_seen[1].wNumber, 0x85EC);
    EXPECT_EQ(g_seen[2].wNumber, 0x866F);
    // A successor can bring a parameter of its own: 0x8053 was sent bare and arrives as 0x866F
    // with the value 1.
    EXPECT_EQ(g_seen[2].dwFirstType, DWORD(kTpTypeF));
    EXPECT_EQ(g_seen[2].lFirst, 1);

    EXPECT_EQ(Send(0x80B0), 0);
    MSG msg{};
    // This successor is posted as a WM_COMMAND message and not sent directly, so it has to be
    // looked for in the queue, with its number in wParam.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(0x860D));

    g_eng.hDocCurrent = nullptr;
    g_seen.clear();
    CTokTestHandler h4(0x8006, SeeingHandler);
    Send(0x8006);
    EXPECT_EQ(SeenNumbers(), (std::vector<WORD>{0x8006})) << "without a document the switch lets it pass";
}

TEST_F(PreDispatch, EveryObsoleteNumberSendsItsSuccessor)
{
    PermitAll();
    const std::pair<WORD, WORD> pairs[] = {
        {0x8006, 0x84D6}, {0x800B, 0x85C5}, {0x800C, 0x85C0}, {0x800D, 0x84D8}, {0x8015, 0x85BF}, {0x801D, 0x80AD},
        {0x8023, 0x80DD}, {0x8026, 0x85EC}, {0x809C, 0x85EC}, {0x8027, 0x80DC}, {0x802B, 0x85C1}, {0x802E, 0x84F9},
        {0x8037, 0x85E0}, {0x803C, 0x80EB}, {0x803F, 0x80F4}, {0x8042, 0x80DB}, {0x8046, 0x852C}, {0x8060, 0x85CE},
        {0x806A, 0x85DD}, {0x8076, 0x80D0}, {0x807B, 0x84E2}, {0x8091, 0x85D2}, {0x8092, 0x85D3}, {0x8094, 0x85D9},
        {0x8095, 0x85D4}, {0x80A7, 0x85DA}, {0x80F7, 0x85CC}, {0x81C7, 0x85AA}, {0x8546, 0x85ED},
    };
    for (const auto& [wOld, wNew] : pairs) {
        SCOPED_TRACE(wOld);
        // Just the new number has a recording handler in the round. The list must hold that number
        // once, so a successor that was itself replaced, or sent twice, would fail.
        CTokTestHandler h(wNew, SeeingHandler);
        g_seen.clear();
        EXPECT_EQ(Send(wOld), 0);
        EXPECT_EQ(SeenNumbers(), (std::vector<WORD>{wNew}));
    }
}

TEST_F(PreDispatch, ContextRedirections)
{
    PermitAll();
    CTokTestHandler hClose(0x8159, SeeingHandler);
    CTokTestHandler hExit(0x0103, Seeing());
    CTokTestHandler hCellUp(0x813D, SeeingHandler);
    CTokTestHandler hTableUp(0x0313, Seeing());
    CTokTestHandler hFunction(0x0031, Seeing());

    // The same replayed number runs 0x0103 under context kind 1 and stays itself under kind 0,
    // hence the order of the two numbers expected below.
    g_eng.doc.wContextKind = 1;
    Send(0x8159, kTokOriginReplayed);
    g_eng.doc.wContextKind = 0;
    Send(0x8159, kTokOriginReplayed);
    EXPECT_EQ(SeenNumbers(), (std::vector<WORD>{0x0103, 0x8159}));

    g_seen.clear();
    g_eng.doc.bTableState = kEngTableIn;
    Send(0x813D);
    ASSERT_EQ(SeenNumbers(), (std::vector<WORD>{0x0313}));
    // The bit was off before the command, so finding it in the handler's snapshot shows that it
    // was switched on for the run.
    EXPECT_EQ(g_seen[0].bTable & kEngTableSelShown, kEngTableSelShown) << "shown for the duration";
    EXPECT_EQ(g_eng.doc.bTableState, kEngTableIn) << "restored after";
    g_eng.doc.bTableState = 0;
    Send(0x813D);
    EXPECT_EQ(g_seen.back().wNumber, 0x813D) << "outside a table it runs as itself";

    struct ROW {
        WORD wKey;
        LONG lFunction;
    };
    g_seen.clear();
    g_eng.doc.wSelection = 1;
    // With a selection and table typing on, these keys turn into command 0x0031 with a function
    // number as first parameter. Two keys may share a function: 0x8199 and 0x8237 both give 204.
    for (const ROW& row : {ROW{0x004C, 129}, ROW{0x00BB, 144}, ROW{0x818F, 132}, ROW{0x8195, 224}, ROW{0x8199, 204},
                           ROW{0x8237, 204}}) {
        SCOPED_TRACE(row.wKey);
        // Set again for each row, so that a row does not depend on what the command before it left
        // in the flag.
        g_eng.fTableTyping = 1;
        g_seen.clear();
        Send(row.wKey);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0].wNumber, 0x0031);
        EXPECT_EQ(g_seen[0].lFirst, row.lFunction);
    }
}

TEST_F(PreDispatch, SelectionMovesRunTheTableMovesInACellSelection)
{
    PermitAll();
    CTokTestHandler hDown(0x0314, Seeing());
    CTokTestHandler hUp(0x0313, Seeing());
    CTokTestHandler hNext(0x030F, Seeing());
    CTokTestHandler hPrev(0x0312, Seeing());
    CTokTestHandler hRowBeg(0x0317, Seeing());
    CTokTestHandler hRowEnd(0x0318, Seeing());
    // No row expects these four word and paragraph moves. They are registered so that a key
    // wrongly turned into one of them shows up in g_seen.
    CTokTestHandler hWordNext(0x0034, Seeing());
    CTokTestHandler hWordPrev(0x0035, Seeing());
    CTokTestHandler hParaNext(0x003E, Seeing());
    CTokTestHandler hParaPrev(0x003F, Seeing());
    // The keys' own handlers, reached when the table does not take the key.
    CTokTestHandler hSelCharNext(0x81AD, Seeing());
    CTokTestHandler hSelWordNext(0x81AF, Seeing());
    CTokTestHandler hSelLineUp(0x81A9, Seeing());
    struct ROW {
        const char* name;
        WORD wNumber;
        // Going by the rows, 0x0100 is a cell selection, 0x0200 a column and 0x0400 a row, and
        // bits may be combined as in 0x0600. The value 0x0001 is a text selection and 0 is none;
        // with these the key keeps its own number.
        WORD wSelection;   // the selection word before the move
        WORD wSent;        // the move that runs
        bool fTable;       // the table takes the key (the recorder gets the original move)
    };
    // In a cell selection the table move runs and the selection keeps its kind: the move brings
    // it up to the cell reached.
    const ROW rows[] = {
        {"line down in a cell selection", 0x81B0, 0x0100, 0x0314, true},
        {"column bottom in a row selection", 0x819F, 0x0400, 0x0314, true},
        {"paragraph up in a column selection", 0x81AB, 0x0200, 0x0313, true},
        {"column next in a cell selection", 0x81AE, 0x0100, 0x030F, true},
        {"extend left in a column selection", 0x821B, 0x0200, 0x0312, true},
        {"line very begin runs to the row's beginning", 0x81F3, 0x0400, 0x0317, true},
        {"line end runs to the row's end", 0x822F, 0x0600, 0x0318, true},
        {"character next in a cell selection", 0x81AD, 0x0100, 0x030F, true},
        {"word previous in a row selection", 0x81A8, 0x0400, 0x0312, true},
        {"in a text selection the key selects text itself", 0x81AF, 0x0001, 0x81AF, false},
        {"a backward move without a selection", 0x81A9, 0, 0x81A9, false},
        {"character next in a text selection", 0x81AD, 0x0001, 0x81AD, false},
        {"character next without a selection", 0x81AD, 0, 0x81AD, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // State is set afresh for each row, because a move may alter it and the next row must
        // start from known values.
        g_eng.doc.bTableState = kEngTableIn;
        g_eng.doc.wSelection = row.wSelection;
        g_eng.fTableTyping = 0;
        g_seen.clear();
        EngSeamCallsClear();
        EXPECT_EQ(Send(row.wNumber), 0);
        EXPECT_EQ(SeenNumbers(), std::vector<WORD>{row.wSent});
        EXPECT_EQ(g_eng.doc.wSelection, row.wSelection);
        std::vector<LONG> recorded;
        // Other seam calls and recordings of other numbers are ignored. What counts is whether the
        // key's original number was recorded, so that a playback would repeat the key and not the
        // table move it became.
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == "MacRecordToken" && c.lValue == row.wNumber)
                recorded.push_back(c.lValue);
        EXPECT_EQ(recorded, row.fTable ? std::vector<LONG>{row.wNumber} : std::vector<LONG>{});
        EXPECT_EQ(g_eng.doc.bTableState, kEngTableIn);
    }
}

TEST_F(PreDispatch, AFailedTableMoveDoesNotExtendTheSelection)
{
    PermitAll();
    // The handler returns 0 but pushes an error. Send must still give a non-zero answer, so the
    // pushed error is what makes the move count as failed.
    CTokTestHandler hNext(0x030F, CMDENTRY{[](CQMToken*) {
                                               DspPushError(20500, nullptr);
                                               return 0;
                                           },
                                           0, 0, nullptr, 0});
    g_eng.doc.bTableState = kEngTableIn;
    g_eng.doc.wSelection = 0x0400;
    EXPECT_NE(Send(0x81AD), 0) << "the failed move's answer comes back";
    EXPECT_EQ(g_eng.doc.wSelection, 0x0400) << "the selection is as it was";
}

TEST_F(PreDispatch, TypingIntoSelections)
{
    PermitAll();
    CTokTestHandler hDelete(0x0017, Seeing());
    CTokTestHandler hChar(0x0043, Seeing());
    g_eng.doc.wSelection = 1;
    g_eng.fTypingRun = 1;
    CQMToken t(0x0002);
    t.m_dwFlagsA = 0x5;
    // Deletes the selection by sending 0x0017. The snapshot shows the typing run switched off and
    // the refresh hold at 1 meanwhile; both are back afterwards, and the token's flags 0x5 end up
    // in bUpdateClass.
    EdtDeselectForCommand(&t);
    ASSERT_EQ(SeenNumbers(), (std::vector<WORD>{0x0017}));
    EXPECT_EQ(g_seen[0].fTypingRun, 0) << "cleared for the duration";
    EXPECT_EQ(g_seen[0].cRefreshHold, 1) << "the quiet depth raised";
    EXPECT_EQ(g_eng.fTypingRun, 1);
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    EXPECT_EQ(g_eng.bUpdateClass, 5);

    g_seen.clear();
    CQMToken none(0x0002);
    // Without a parameter there is nothing to type, and the answer is 3.
    EXPECT_EQ(TokTypeInSelection(&none), 3);
    CQMToken one(0x0001);
    ASSERT_TRUE(one.SetParamCount(1));
    one.SetParamU16(0, 'z');
    EXPECT_EQ(TokTypeInSelection(&one), 0);
    const WCHAR16 awz[] = {'a', 'b', 0};
    CQMToken two(0x0002);
    ASSERT_TRUE(two.SetParamCount(1));
    two.SetParamString(0, awz);
    EXPECT_EQ(TokTypeInSelection(&two), 0);
    // One command is sent per character: z from the single-character token, then a and b from the
    // text, which makes 3. Each arrives as a text parameter whose first character was recorded.
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].lFirst, 'z');
    EXPECT_EQ(g_seen[1].lFirst, 'a');
    EXPECT_EQ(g_seen[2].lFirst, 'b');
    EXPECT_EQ(g_seen[2].dwFirstType, DWORD(kTpString));
    CQMToken bad(0x0002);   // a text, then a parameter of another type
    ASSERT_TRUE(bad.SetParamCount(2));
    bad.SetParamString(0, awz);
    bad.SetParamInteger(1, 7);
    g_seen.clear();
    // The parameters are examined before typing begins. The good text in front of the wrong one is
    // therefore not typed, and a bad token leaves nothing half done.
    EXPECT_EQ(TokTypeInSelection(&bad), 3);
    EXPECT_TRUE(g_seen.empty());

    // An 8-bit KeyType text reaches the typing routine as engine text.
    g_eng.doc.wSelection = 0;
    EngSeamCallsClear();
    CQMToken ansi(0x0002);
    ASSERT_TRUE(ansi.SetParamCount(1));
    ansi.SetParamAnsiString(0, "Q");
    EXPECT_EQ(ansi.Send(), 0);
    // The token's own parameter is converted in place, so it still holds the wide text after Send
    // returns.
    EXPECT_EQ(ansi.Param(0).dwType, DWORD(kTpString));
    ASSERT_EQ(SeamCount("EdtEchoTypedText"), 1);
}

TEST_F(PreDispatch, DialogBoxRunsTheDialogManager)
{
    // Dialog number 0 is turned down with -1 before the dialog manager is called. Number 812 is
    // handed on and the answer is 0.
    EXPECT_EQ(AppDialogBox(0, nullptr, 0), -1);
    EXPECT_EQ(SeamCount("DBMDialogBoxParam"), 0);
    EXPECT_EQ(AppDialogBox(812, nullptr, 0), 0);
    // Stops the test when no call was logged, since taking the last entry of an empty log would be
    // invalid.
    ASSERT_EQ(SeamCount("DBMDialogBoxParam"), 1);
    EXPECT_EQ(EngSeamCalls().back().lValue, 812);
}

}  // namespace
