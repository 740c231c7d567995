// closecmd_test.cpp: the Close command through the dispatcher on real document frames (its
// parameter, the merge guard, the program's close with no document), and the document frame's
// close as a sequence over several frames: the current document kept, what stops a close, the
// tokens and releases in their order, and the blank document after the last one.
#include "cmdnumbers.h"
#include "commands/seams.h"
#include "core/appseams.h"
#include "core/dispatch.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "core/startdocs.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/viewstate.h"
#include "docwnd/docclientwnd.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "core/mainloop.h"
#include "files/convopen.h"
#include "frame/closecmd.h"
#include "frame/help.h"
#include "frame/shapenotify.h"
#include "graphics/scanseams.h"
#include "frame/closedoc.h"
#include "frame/docframe.h"
#include "frame/docframefixture.h"
#include "frame/docmsgsfixture.h"
#include "frame/docwndinfo.h"
#include "frame/mainservices.h"
#include "frame/seams.h"
#include "merge/seams.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// File scope, because CcCountSave is passed as a plain function and has no fixture to reach. SetUp
// zeroes it, and the table test zeroes it again for each row.
int g_ccSaves = 0;

// Takes the save command's place: it counts the token and returns 0, writing nothing and leaving
// bModified as it was. The Save 1 row shows that the close goes through on that answer.
int CcCountSave(CQMToken* /*pToken*/)
{
    ++g_ccSaves;
    return 0;
}

// Adds to the document message fixture the merge, input mode, preview and password state that
// these tests change, plus helpers to send Close, mark a document modified and fake a running
// merge. gtest runs TearDown after a failed ASSERT too, so what is restored there survives an
// early return. FrmPendingMergeRuns state in g_frmSeams is not restored there; tests that call
// MergeRuns clear it themselves.
class CloseCmdTest : public DocMsgsFixture {
protected:
    void SetUp() override
    {
        DocMsgsFixture::SetUp();
        g_ccSaves = 0;
        m_savedMerge = g_mrgSeams;
    }
    // The seams go back before the base class tears down, so no merge or input mode set by a test
    // is in force while it does its work.
    void TearDown() override
    {
        g_mrgSeams = m_savedMerge;
        g_edtSeams.wInputMode = 0;
        g_appSeams.dwInputState = 0;
        g_appPreview.fOn = FALSE;
        g_filConvOpen.fLoadedWithPassword = FALSE;
        DocMsgsFixture::TearDown();
    }

    // Sends Close with the cells the row builds.
    static int SendClose(void (*pfnParams)(CQMToken&))
    {
        // A null pfnParams sends the token with no cells at all, which is the case where Close has
        // to ask. The rows' lambdas capture nothing, so they convert to this function pointer
        // type.
        CQMToken token(kCmdClose);
        if (pfnParams != nullptr)
            pfnParams(token);
        return token.Send();
    }

    // An ASSERT failing in here returns from this helper only; the calling test records the
    // failure and carries on.
    static void SetModified(HWND hFrame)
    {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        ASSERT_TRUE(pInfo != nullptr && pInfo->view != nullptr && pInfo->view->hDoc != nullptr);
        DOCSTATE* hDoc = pInfo->view->hDoc;
        // For the engine's current document the flag goes into the state that pDocCur points to;
        // for any other document it goes into the state behind the window's own handle.
        DOCSTATE* pState = hDoc == g_eng.hDocCurrent ? g_eng.pDocCur : hDoc;
        ASSERT_NE(pState, nullptr);
        pState->bModified = 0x01;
    }

    // A merge runs in the current window.
    static void MergeRuns()
    {
        // The merge lets user commands run, so that Close reaches its handler.
        g_mrgSeams.wState = kMrgUserCommands;
        // Just wState and this field are set, so whatever else a row puts into g_mrgSeams stays as
        // it is. Both last until the caller assigns fresh MRGSEAMS and FRMPENDINGOP values.
        g_frmSeams.pendingOp.wKind = kFrmPendingMergeRuns;
    }

    MRGSEAMS m_savedMerge{};
};

TEST_F(CloseCmdTest, TheSaveParameterAnswersTheQuestionOrIsRefusedBeforeAnythingCloses)
{
    CTokTestHandler save(kCmdFileSave, CcCountSave);
    // Saving and discarding both return 0 and close the window, so cSaves is what tells them
    // apart. The Cancel row and the bad parameters all keep the window, but with different
    // results: kFrmCloseRefused against kTokBadParam.
    struct ROW {
        const char* name;
        void (*pfnParams)(CQMToken&);
        int nResult;
        bool fClosed;
        int cSaves;
        int nBoxAnswer;    // 0: no question may show
    } rows[] = {
        {"Save 1 saves without asking", [](CQMToken& t) { (void)t.SetParamCount(1); (void)t.SetParamInteger(0, 1); },
         0, true, 1, 0},
        {"Save 0 discards without asking", [](CQMToken& t) { (void)t.SetParamCount(1); (void)t.SetParamInteger(0, 0); },
         0, true, 0, 0},
        {"no parameter asks; No discards", nullptr, 0, true, 0, IDNO},
        {"no parameter asks; Cancel keeps the window", nullptr, kFrmCloseRefused, false, 0, IDCANCEL},
        {"Save 2 is refused", [](CQMToken& t) { (void)t.SetParamCount(1); (void)t.SetParamInteger(0, 2); },
         kTokBadParam, false, 0, 0},
        {"a text Save is refused",
         [](CQMToken& t) { (void)t.SetParamCount(1); (void)t.SetParamAnsiString(0, "1"); }, kTokBadParam, false, 0, 0},
        {"two parameters are refused",
         [](CQMToken& t) { (void)t.SetParamCount(2); (void)t.SetParamInteger(0, 1); (void)t.SetParamInteger(1, 1); },
         kTokBadParam, false, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The current window shows an engine document of its own; the other window is another
        // document of the template, which stays.
        const HWND hFrame = OpenDocFrame();
        // Opened second, so hFrame has to be activated again before Close is sent. It also keeps
        // hFrame from being the last document window, whose close would open a blank document.
        const HWND hOther = OpenFrame();
        ASSERT_TRUE(hOther && hFrame);
        (void)EngActivateDocWindow(hFrame, TRUE);
        ASSERT_EQ(FrmCurDocWnd(), hFrame);
        SetModified(hFrame);
        PlatMsgBoxReset();
        g_ccSaves = 0;
        if (row.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nBoxAnswer);
        // Set before the send so that the check below can tell whether Close got as far as
        // clearing it.
        g_filConvOpen.fLoadedWithPassword = TRUE;

        EXPECT_EQ(SendClose(row.pfnParams), row.nResult);

        // The password flag goes before the parameter is checked; only a count refused first keeps it.
        const bool fCountRefused = std::string(row.name) == "two parameters are refused";
        // Both sides are compared as truth values. With Save 2 the flag is already FALSE although
        // the token is refused, so true meets true; with two parameters it is still TRUE, so false
        // meets false.
        EXPECT_EQ(g_filConvOpen.fLoadedWithPassword == FALSE, !fCountRefused);
        EXPECT_EQ(IsWindow(hFrame) == FALSE, row.fClosed);
        EXPECT_TRUE(IsWindow(hOther));
        EXPECT_EQ(g_ccSaves, row.cSaves);
        EXPECT_EQ(PlatMsgBoxCount(), row.nBoxAnswer != 0 ? 1u : 0u);
        // Checked on the refused rows as well: a preset answer left behind could settle the next
        // close's question without asking the user.
        EXPECT_EQ(g_frmClose.wPresetAnswer, 0) << "the save mode is cleared";
        EXPECT_FALSE(FrmClosePending()) << "the close-state word is cleared";
        // Removes hOther, and hFrame too where the row kept it, so the next row starts from its
        // own two windows.
        TheTemplate()->CloseAllDocuments(FALSE);
    }
}

TEST_F(CloseCmdTest, WithNoDocumentTheMainFrameIsToldToCloseBetweenTheTwoEvents)
{
    CTokTestHandler before(kFrmCmdEventBeforeClose, DmRecordToken);
    CTokTestHandler after(kFrmCmdEventAfterClose, DmRecordToken);
    // The whole test rests on this: with a current document, Close would act on that window
    // instead.
    ASSERT_EQ(FrmCurDocWnd(), nullptr);
    EXPECT_EQ(SendClose(nullptr), 0);
    EXPECT_EQ(DmSentTokens(), (std::vector<std::string>{DmTok(kFrmCmdEventBeforeClose), DmTok(kFrmCmdEventAfterClose)}));
    MSG msg;
    // PeekMessage returns posted messages, not sent ones, so finding WM_CLOSE here shows that the
    // command left the closing to the message loop. PM_REMOVE takes it off the queue so that it is
    // not dispatched later.
    ASSERT_TRUE(PeekMessageA(&msg, g_hWndMain, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "WM_CLOSE was posted to the main frame";
    EXPECT_EQ(msg.hwnd, g_hWndMain);
}

TEST_F(CloseCmdTest, ARunningMergeKeepsTheWindowAndTheAnswerDecidesWhetherItStops)
{
    CTokTestHandler merge(kCmdMergeCode, DmRecordToken);
    CTokTestHandler files(kCmdMergeFilesDlg, DmRecordToken);
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    // Fetched once for all rows, which works because none of them closes the window.
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    // In view mode 0 the user's answer decides. In view mode 1 no question shows, and either the
    // merge's own refusal or its waiting files dialog holds the close back; the dialog case also
    // sends kCmdMergeFilesDlg.
    struct ROW {
        const char* name;
        WORD wViewMode;
        int nBoxAnswer;          // 0: no question
        BOOL fMergeRefuses;
        BOOL fFilesPending;
        std::vector<std::string> sent;
        bool fPosted;            // 0x801 reached the document client window
    } rows[] = {
        {"normal view, Yes: the merge stops", 0, IDYES, FALSE, FALSE, {DmTok(kCmdMergeCode, kFrmMergeCodeStop)}, true},
        {"normal view, No: nothing is sent", 0, IDNO, FALSE, FALSE, {}, false},
        {"another view: the merge's own check refuses", 1, 0, TRUE, FALSE, {}, false},
        {"the merge's files dialog waits", 1, 0, FALSE, TRUE, {DmTok(kCmdMergeFilesDlg)}, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MergeRuns();
        FrmGetDocWndInfo(hFrame)->viewMode = row.wViewMode;
        g_mrgSeams.fRefuseClose = row.fMergeRefuses;
        g_mrgSeams.fFilesDialogPending = row.fFilesPending;
        DmSentTokens().clear();
        PlatMsgBoxReset();
        if (row.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nBoxAnswer);

        // Unlike a bad parameter, which is refused after this flag is cleared, the merge guard
        // must refuse before it is touched.
        g_filConvOpen.fLoadedWithPassword = TRUE;

        // The same result holds for every row, Yes included: agreeing to stop the merge does not
        // close the window in the same command.
        EXPECT_EQ(SendClose(nullptr), kFrmCloseRefused);

        EXPECT_TRUE(IsWindow(hFrame));
        EXPECT_TRUE(g_filConvOpen.fLoadedWithPassword) << "a refused close changes nothing";
        EXPECT_EQ(DmSentTokens(), row.sent);
        // An ASSERT rather than an EXPECT, because the block below reads the first record and
        // there would be none to read if no box had shown.
        ASSERT_EQ(PlatMsgBoxCount(), row.nBoxAnswer != 0 ? 1u : 0u);
        if (row.nBoxAnswer != 0) {
            const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
            EXPECT_EQ(box.uType, kFrmStopMergeStyle);
            EXPECT_EQ(box.strText, WresLoadText(kWresModuleLanguage, kFrmMsgStopMerge));
            EXPECT_EQ(box.strCaption, WresLoadText(kWresModuleLanguage, kFrmStrMergeCaption));
        }
        MSG msg;
        // The filter accepts just this message for the document's client window. Removing it
        // matters: the Yes row's message would otherwise still be queued when the No row expects
        // none.
        EXPECT_EQ(PeekMessageA(&msg, hPane, kVwMsgMergeContinue, kVwMsgMergeContinue, PM_REMOVE) != FALSE, row.fPosted);
        g_mrgSeams = MRGSEAMS{};
        g_frmSeams.pendingOp = FRMPENDINGOP{};
    }
}

TEST_F(CloseCmdTest, TheSystemMenusCloseAsksAboutARunningMergeOnlyWithoutAnInputMode)
{
    CTokTestHandler merge(kCmdMergeCode, DmRecordToken);
    // Close is only recorded here, not carried out. That is why the window is still there even in
    // the row where the merge lets it close, and why the check at the end of each row has no
    // exception.
    CTokTestHandler close(kCmdClose, DmRecordToken);
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    struct ROW {
        const char* name;
        WORD wInputMode;
        int nBoxAnswer;
        BOOL fRefuses;
        std::vector<std::string> sent;
        // The number in the logged call follows fRefuses: 1 where the merge refuses, 0 where it
        // does not. Null means that the check must not be called, as the question is asked
        // instead.
        const char* pszCheck;     // the merge's own check when it is asked
    } rows[] = {
        {"no input mode, No: the window stays and nothing is sent", 0, IDNO, FALSE, {}, nullptr},
        {"no input mode, Yes: the merge stops, the window stays", 0, IDYES, FALSE,
         {DmTok(kCmdMergeCode, kFrmMergeCodeStop)}, nullptr},
        {"an input mode: the merge refuses", 3, 0, TRUE, {}, "MrgRefuseClose(1)"},
        {"an input mode: the merge lets it close", 3, 0, FALSE, {DmTok(kCmdClose)}, "MrgRefuseClose(0)"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MergeRuns();
        g_edtSeams.wInputMode = row.wInputMode;
        g_mrgSeams.fRefuseClose = row.fRefuses;
        DmSentTokens().clear();
        PlatMsgBoxReset();
        EngSeamCallsClear();
        if (row.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nBoxAnswer);
        // SendMessage returns after the frame has handled the command, so the tokens and calls can
        // be compared at once.
        SendMessageA(hFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(DmSentTokens(), row.sent);
        EXPECT_EQ(PlatMsgBoxCount(), row.nBoxAnswer != 0 ? 1u : 0u);
        EXPECT_EQ(Calls({"MrgRefuseClose"}),
                  row.pszCheck != nullptr ? std::vector<std::string>{row.pszCheck} : std::vector<std::string>{});
        EXPECT_TRUE(IsWindow(hFrame));
    }
    // The merge and the input mode go first, so that the close state alone can be what holds back
    // the token in the last check.
    g_mrgSeams = MRGSEAMS{};
    g_frmSeams.pendingOp = FRMPENDINGOP{};
    g_edtSeams.wInputMode = 0;
    // A close under way drops the system menu's close.
    DmSentTokens().clear();
    g_frmFrames.wCloseState = 1;
    SendMessageA(hFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(DmSentTokens().empty());
    // Cleared by hand, since this fixture's TearDown does not do it.
    g_frmFrames.wCloseState = 0;
}

TEST_F(CloseCmdTest, ClosingAWindowThatIsNotCurrentRestoresTheCurrentDocumentAndRunsItsStepsInOrder)
{
    CTokTestHandler preview(kCmdPrintPreview, DmRecordToken);
    CTokTestHandler gone(0x00F1, DmRecordToken);
    // hC is current; hA and hB are other documents.
    SkSetNotifyClient(nullptr);
    // The client was set to null just before, so finding it registered afterwards must come from
    // creating this frame.
    const HWND hC = OpenDocFrame();
    EXPECT_EQ(SkNotifyClient(), &FrmShapeNotifyClient()) << "a document frame's creation registers the shapes' client";
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_TRUE(hA && hB && hC);
    Activate(hC);   // each new document was made current in its turn
    Drain();
    ASSERT_EQ(FrmCurDocWnd(), hC);
    g_appPreview.fOn = TRUE;
    // A scanner connection is open, and the message loop's idle work has run.
    g_hGfxScanSeam = reinterpret_cast<HGFXSCAN>(0x5CA7);
    // The seam holds a made-up handle for this call and is emptied right after it.
    ASSERT_TRUE(FrmOpenScanner());
    g_hGfxScanSeam = nullptr;
    g_appLoop.fIdlePrevRound = TRUE;
    // Clears what opening and activating the three windows logged, so the order checked below
    // belongs to the close alone.
    EngSeamCallsClear();

    // Goes straight to the frame, past the Close command and its parameter and merge checks.
    SendMessageA(hB, WM_CLOSE, 0, 0);

    EXPECT_FALSE(IsWindow(hB));
    EXPECT_EQ(FrmCurDocWnd(), hC) << "the window current before is current again";
    // The preview token is expected first because the preview was switched on above.
    EXPECT_EQ(DmSentTokens(), (std::vector<std::string>{DmTok(kCmdPrintPreview, 0), DmTok(0x00F1)}));
    // Calls picks out the named seams, so this pins the order of these four steps among themselves
    // and says nothing about other calls in between.
    EXPECT_EQ(Calls({"GfxScanClose", "VwReleaseWindowEngineState", "ObjDeactivateWindowPart", "ObjReleaseContainerParts"}),
              (std::vector<std::string>{"GfxScanClose(0)", "VwReleaseWindowEngineState(0)", "ObjDeactivateWindowPart(0)",
                                        "ObjReleaseContainerParts(0)"}));
    EXPECT_FALSE(FrmScannerOpen()) << "the window's close closed the connection";
    EXPECT_FALSE(g_appLoop.fIdlePrevRound) << "the idle work starts again from its first job";
    EXPECT_EQ(FrmCloseResult(), 0);
    EXPECT_FALSE(FrmClosePending());
    // Three windows were opened and hB is gone, which leaves hA and hC.
    EXPECT_EQ(Frames().size(), 2u) << "no blank document while ordinary ones remain";
}

TEST_F(CloseCmdTest, ASubDocumentAnInputModeOrARefusalStopsTheClose)
{
    // These two stay open throughout, so closing a row's own window never closes the last
    // document.
    const HWND hA = OpenDocFrame();
    const HWND hB = OpenDocFrame();
    ASSERT_TRUE(hA && hB);
    // Modes 4 and 6 stop the close before any input mode is ended, while 7 is ended and the close
    // goes on. The last row combines mode 4 with a modified document: a session that is ending
    // overrides both, so the mode is ended, no question shows and the window closes.
    struct ROW {
        const char* name;
        DWORD dwInputState;
        WORD wInputMode;
        bool fModified;
        int nBoxAnswer;
        BOOL fSessionEnding;
        bool fClosed;
        const char* pszEndMode;     // the input mode ended, or null
    } rows[] = {
        {"input mode 4 keeps the window", 0, 4, false, 0, FALSE, false, nullptr},
        {"input mode 6 with flag 2 keeps the window too", kAppInputNoExit, 6, false, 0, FALSE, false, nullptr},
        {"input mode 7 does not stop it", 0, 7, false, 0, FALSE, true, "CmdEndInputMode(7)"},
        {"Cancel to the question keeps the window", 0, 0, true, IDCANCEL, FALSE, false, nullptr},
        {"the session ends: no question", 0, 4, true, 0, TRUE, true, "CmdEndInputMode(4)"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND hFrame = OpenDocFrame();
        ASSERT_NE(hFrame, nullptr);
        (void)EngActivateDocWindow(hFrame, TRUE);
        g_appSeams.dwInputState = row.dwInputState;
        g_edtSeams.wInputMode = row.wInputMode;
        g_fAppSessionEnding = row.fSessionEnding;
        if (row.fModified)
            SetModified(hFrame);
        PlatMsgBoxReset();
        EngSeamCallsClear();
        if (row.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nBoxAnswer);
        // Starts at 1 rather than 0, so a close that switched the setting off and did not put it
        // back would show.
        const DWORD fSetOnSave = g_appEnvSettings.fZadudezevOnSave = 1;

        SendMessageA(hFrame, WM_CLOSE, 0, 0);

        EXPECT_EQ(IsWindow(hFrame) == FALSE, row.fClosed);
        EXPECT_EQ(PlatMsgBoxCount(), row.nBoxAnswer != 0 ? 1u : 0u);
        EXPECT_EQ(Calls({"CmdEndInputMode"}),
                  row.pszEndMode != nullptr ? std::vector<std::string>{row.pszEndMode} : std::vector<std::string>{});
        EXPECT_EQ(g_appEnvSettings.fZadudezevOnSave, fSetOnSave) << "the setting comes back after the question";
        // The outcome is read here because the test does not use SendMessage's return value.
        EXPECT_EQ(FrmCloseResult(), row.fClosed ? 0 : kFrmCloseRefused);
        EXPECT_FALSE(FrmClosePending());
        // These must be cleared before the second close below, or mode 4 would refuse it again.
        g_fAppSessionEnding = FALSE;
        g_edtSeams.wInputMode = 0;
        g_appSeams.dwInputState = 0;
        if (IsWindow(hFrame)) {
            // In the Cancel row the document is still modified, so this second close asks again,
            // and No discards the changes and lets the window go.
            PlatMsgBoxQueueAnswer(IDNO);
            SendMessageA(hFrame, WM_CLOSE, 0, 0);
            ASSERT_FALSE(IsWindow(hFrame));
        }
    }
    g_appEnvSettings.fZadudezevOnSave = 0;
}

TEST_F(CloseCmdTest, ClosingTheLastDocumentWindowOpensABlankOne)
{
    const HWND hOnly = OpenDocFrame();
    ASSERT_NE(hOnly, nullptr);
    // No answer is queued, as the document has not been modified by the test and Close has nothing
    // to ask about.
    EXPECT_EQ(SendClose(nullptr), 0);
    EXPECT_FALSE(IsWindow(hOnly));
    ASSERT_EQ(Frames().size(), 1u) << "a new blank document took its place";
    const HWND hBlank = FrmCurDocWnd();
    ASSERT_NE(hBlank, nullptr);
    EXPECT_NE(hBlank, hOnly);
    EXPECT_TRUE(IsWindow(g_hWndMain)) << "the program keeps running";
    MSG msg;
    // The same command posts WM_CLOSE to the main frame when no document is open; closing the last
    // document must not. PM_NOREMOVE only looks at the queue.
    EXPECT_FALSE(PeekMessageA(&msg, g_hWndMain, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
}

}  // namespace
