// idlejobs_test.cpp: the idle jobs: numbers outside the range end the round, nothing runs
// without a document window, each job's conditions, the pending error and the background load
// of the current document.
#include "tables/ui/formulabar.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/lineseams.h"
#include "looptest.h"
#include "bars/barrefresh.h"
#include "bars/fakebar.h"

#include "core/dispatch.h"
#include "core/idlejobs.h"
#include "display/viewstate.h"
#include "frame/appbar/appbar.h"
#include "frame/paneseams.h"
#include "core/token.h"
#include "docwnd/lineseams.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "files/apphooks.h"
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "platform/win/caret.h"
#include "platform/win/winuser.h"

#include <functional>
#include <memory>
#include "support/statusrecord.h"
#include "frame/appbar/barfixture.h"
#include "support/curdocwnd.h"
#include "display/dspstate.h"

namespace {

// A shown bar of the current table in slot iSlot whose controls the idle jobs may ask.
std::unique_ptr<FakeSlot> g_pIjBar;
void IjShownBar(int iSlot)
{
    // The old slot is destroyed before the new one is built. Assigning the result of make_unique
    // alone would construct the new FakeSlot first and run the old one's destructor after it, so
    // two slots would exist at once.
    g_pIjBar.reset();
    g_pIjBar = std::make_unique<FakeSlot>(iSlot, true);
    g_pIjBar->pBar->fShown = 1;
}
// Whether the bar's controls were asked; the bar goes.
bool IjBarAsked()
{
    // The count lives inside the bar, so it is read before the bar is destroyed. No bar counts as
    // not asked, and a second call answers false for the same reason. The rows that combine this
    // call with other checks put it first in the && so that short-circuiting cannot leave the bar
    // behind.
    const bool fAsked = g_pIjBar != nullptr && g_pIjBar->bar.cUpdates > 0;
    g_pIjBar.reset();
    return fAsked;
}

// The application bar the idle refresh paints: a visible window with a box area holding a time
// box.
STATUSAREA s_idleJobsBoxes;
BarTestBox s_idleJobsTime(kStatusBoxTime, 1, 40);

// Several rows call this. While the class from an earlier call is still registered, RegisterClassA
// fails; its result is not looked at because the first registration serves as well. Each call
// makes a new window and starts the bar and its box area from empty structures.
void IdleJobsShowAppBar()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "QmIdleJobsAppBar";
    RegisterClassA(&wc);
    s_idleJobsBoxes = STATUSAREA{};
    // The box is a static object that outlives a row, so its count starts again at 0. The rows
    // compare it with exactly 0 or 1 and would otherwise see refreshes from an earlier row.
    s_idleJobsTime.m_cRefresh = 0;
    s_idleJobsBoxes.boxes = {&s_idleJobsTime};
    // The whole structure is overwritten, including the paint callback. A row that wants a
    // callback has to set it after calling this function.
    g_frmAppBar = FRMAPPBAR{};
    g_frmAppBar.hWnd = CreateWindowExA(0, "QmIdleJobsAppBar", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 20, nullptr,
                                       nullptr, nullptr, nullptr);
    g_frmAppBar.pStatusArea = &s_idleJobsBoxes;
}

// The commands the jobs send, logged with their origin; the dispatcher's own stand-ins are
// left out of the comparison.
// Asks for the page view's refresh with the main window as the current document window, its
// panes laid out as nLayout says.
void PageViewWindow(int nLayout)
{
    // Both are static because the job runs only after this function has returned, and the
    // addresses handed over have to be valid then.
    static VIEWSTATE s_view{};
    static DOCWNDINFO s_info{};
    g_appIdleRequests.fPageView = TRUE;
    s_info.frameWnd = s_info.paneWnd = g_hWndMain;
    s_info.view = &s_view;
    FrmSetCurDocWndInfo(&s_info);
    // The layout is written to the extra data of g_hWndMain, the window s_info names as both frame
    // and pane. g_hWndMain therefore has to be set before this runs.
    FrmWndExtra(g_hWndMain)->nPaneLayout = nLayout;
}

// Puts a command into the same log as the seam calls, so one list shows both in order. The origin
// goes in as the logged value, which the table test checks afterwards. Any number other than the
// two named becomes "Null", so the name is only meaningful because the handlers below are
// registered for three numbers.
int RecordCommand(CQMToken* pToken)
{
    EngSeamRecord(pToken->m_wNumber == 0x8574 ? "Omniguide" : pToken->m_wNumber == 0x8322 ? "UserFunction" : "Null",
                  static_cast<LONG>(pToken->m_dwOrigin));
    return 0;
}

// Gives the tests one window that serves as both the current document window and the main window.
// m_current is declared after m_doc and is therefore destroyed first, while the window object
// still exists.
class IdleJobs : public LoopTest {
protected:
    StatusRecorder m_status;   // notes the busy notifications in the seam log
    void SetUp() override
    {
        LoopTest::SetUp();
        m_current.Set(m_doc.hWnd);
        g_hWndMain = m_doc.hWnd;
    }
    LoopWindow m_doc;
    TestCurrentDocWnd m_current;
};

// An answer of 0 ends the round, and the number is judged before the document window is. The
// values sit on both sides of the range: the table below uses jobs 2 to 24, so 1 and 25 are the
// nearest ones outside it.
TEST_F(IdleJobs, NumbersOutsideTheRangeEndTheRoundEvenWithoutADocumentWindow)
{
    for (const HWND hDoc : {m_doc.hWnd, HWND(nullptr)}) {
        SCOPED_TRACE(hDoc != nullptr ? "with a document window" : "without one");
        m_current.Set(hDoc);
        for (const int nJob : {-1, 0, 1, 25, 100})
            EXPECT_EQ(AppIdleStep(nJob), 0) << nJob;
    }
}

// Raises requests for many jobs at once and then steps through the range without a document
// window. A job that skipped the window check would show up as a logged call or as a request that
// was taken. The answer is still 1, so the round goes on.
TEST_F(IdleJobs, WithoutADocumentWindowEveryJobAnswersOneAndDoesNothing)
{
    m_current.Set(nullptr);
    // Aggregate initialization sets fields without a value to zero. A field added to the structure
    // needs its own TRUE here, or its request would start unset and this test would not cover it.
    g_appIdleRequests = APPIDLEREQUESTS{TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
    // With all bits set, any cleared bit is visible. Job 2 clears bit 0x01, as its row in the
    // table shows with 0x03 becoming 0x02, so running it here would leave 0xFE.
    g_barLoopSeams.bRefreshState = 0xFF;
    // Job 18 depends on bit 0x04 of this byte: in the table 0x0C makes it apply the size, while
    // 0x08 does not.
    g_objLoopSeams.bContainerState41 = kObjPendingSize;
    g_codLoopSeams = CODLOOPSEAMS{TRUE};
    for (int nJob = kEngIdleJobFirst; nJob <= kEngIdleJobLast; ++nJob)
        EXPECT_EQ(AppIdleStep(nJob), 1) << nJob;
    EXPECT_EQ(SeamNames(), std::vector<std::string>{});
    EXPECT_EQ(g_barLoopSeams.bRefreshState, 0xFF);
    EXPECT_TRUE(g_appIdleRequests.fUserFunctions);
    EXPECT_TRUE(g_appIdleRequests.fContextChanged);
}

// Each row starts from a reset state, sets only what its job looks at, runs one step and compares
// the logged names exactly. Rows with an empty list prove that nothing was called, and fnAfter
// covers effects that show only in state, such as whether a request was taken or kept.
TEST_F(IdleJobs, EachJobRunsItsOwnerUnderItsConditions)
{
    struct ROW {
        const char* name;
        int nJob;
        std::function<void()> fnSetUp;
        // The expected names in call order, after the dispatcher's own entries are removed.
        std::vector<std::string> seams;
        std::function<bool()> fnAfter;   // null: nothing more to check
    } rows[] = {
        {"2 clears the bar-refresh bit", 2, [] { g_barLoopSeams.bRefreshState = 0x03; }, {},
         [] { return g_barLoopSeams.bRefreshState == 0x02; }},
        {"3 refreshes the bar's boxes with painting and takes the request", 3,
         [] {
             g_appIdleRequests.fAppBarBoxes = TRUE;
             IdleJobsShowAppBar();
         },
         {}, [] { return !g_appIdleRequests.fAppBarBoxes; }},
        {"3 keeps the request without a bar window", 3, [] { g_appIdleRequests.fAppBarBoxes = TRUE; }, {},
         [] { return g_appIdleRequests.fAppBarBoxes != FALSE; }},
        {"3 keeps the request while another party paints the bar", 3,
         [] {
             g_appIdleRequests.fAppBarBoxes = TRUE;
             IdleJobsShowAppBar();
             // Set after IdleJobsShowAppBar, which clears the structure. The row expects a refresh
             // count of 0, so the job must neither refresh the boxes for the request nor fall back
             // to polling the clock.
             g_frmAppBar.pfnPaintCallback = [](HWND, HDC, const RECT*, const RECT*) {};
         },
         {}, [] { return g_appIdleRequests.fAppBarBoxes != FALSE && s_idleJobsTime.m_cRefresh == 0; }},
        {"3 otherwise polls the clock boxes", 3, [] { IdleJobsShowAppBar(); }, {},
         [] { return s_idleJobsTime.m_cRefresh == 1; }},
        {"3 not under the shadow cursor", 3, [] { g_vwShadow.dwState = kVwShadowActive; }, {}, nullptr},
        {"4 proofs the paragraph", 4, [] {}, {"PrfUpdateCurrentParagraph"}, nullptr},
        {"4 not while typing", 4, [] { g_vwWnd.wTypingState = 0x02; }, {}, nullptr},
        {"7 refreshes the open element list after a move", 7,
         [] {
             g_fSgcElementListOpen = TRUE;
             g_appIdleRequests.fCursorMoved = TRUE;
         },
         {"SgcRefreshElementList"}, [] { return !g_appIdleRequests.fCursorMoved; }},
        {"7 not with the list closed", 7, [] { g_appIdleRequests.fCursorMoved = TRUE; }, {}, nullptr},
        {"8 refreshes the embedded part", 8, [] { g_appIdleRequests.fEmbeddedPart = TRUE; },
         {"ObjRefreshEmbeddedPart"}, [] { return !g_appIdleRequests.fEmbeddedPart; }},
        {"9 past the limit of 1", 9, [] { g_refLoopSeams = REFLOOPSEAMS{2, TRUE, TRUE}; }, {"RefUpdateReviewMarks"},
         nullptr},
        {"9 at the limit of 2 in replay mode", 9,
         [] {
             g_refLoopSeams = REFLOOPSEAMS{2, TRUE, TRUE};
             // Mode 0x02 raises the limit from 1 to 2. The count of 2 that ran the job in the row
             // before is now only at the limit, so nothing runs; the next row needs 3 to get past
             // it.
             g_dwAppMode = 0x02;
         },
         {}, nullptr},
        {"9 past the limit of 2", 9,
         [] {
             g_refLoopSeams = REFLOOPSEAMS{3, TRUE, TRUE};
             g_dwAppMode = 0x02;
         },
         {"RefUpdateReviewMarks"}, nullptr},
        {"9 not with the bar inactive", 9, [] { g_refLoopSeams = REFLOOPSEAMS{5, TRUE, FALSE}; }, {}, nullptr},
        {"10 carries out the pending jump", 10, [] { g_codLoopSeams.fJumpPending = TRUE; }, {"CodRunPendingJump"},
         nullptr},
        {"11 without a reveal-codes pane does nothing", 11, [] {}, {}, nullptr},
        {"12 shows the table position: outside a table no cell name", 12,
         [] {
             g_appIdleRequests.fTablePosition = TRUE;
             // A name is filled in beforehand so that the job's clearing of it can be seen. The
             // row after this one uses the same text to show that the shadow cursor leaves both
             // the name and the request alone.
             g_tblFormulaBar.strCellName = u"Table A.B2";
         },
         {}, [] { return !g_appIdleRequests.fTablePosition && g_tblFormulaBar.strCellName.empty(); }},
        {"12 stays due under the shadow cursor", 12,
         [] {
             g_appIdleRequests.fTablePosition = TRUE;
             g_tblFormulaBar.strCellName = u"Table A.B2";
             g_vwShadow.dwState = kVwShadowActive;
         },
         {}, [] { return g_appIdleRequests.fTablePosition != FALSE && !g_tblFormulaBar.strCellName.empty(); }},
        {"13 tells the context changed", 13,
         [] {
             g_appIdleRequests.fContextChanged = TRUE;
             g_stySeams.hStylesEditor = g_hWndMain;   // the context change shows the context bar
         },
         {}, [] { return !g_appIdleRequests.fContextChanged; }},
        {"14 refreshes the command states and the bars", 14,
         [] {
             IjShownBar(0);
             g_appIdleRequests.fCommandStates = TRUE;
             g_appIdleRequests.fBars = TRUE;
         },
         {},
         [] { return IjBarAsked() && !g_appIdleRequests.fCommandStates && !g_appIdleRequests.fBars; }},
        {"14 for the menu state alone", 14,
         [] {
             IjShownBar(0);
             g_appIdleRequests.fBars = TRUE;
         },
         {}, [] { return IjBarAsked(); }},
        {"14 not in a mode that drops reports", 14,
         [] {
             IjShownBar(0);
             g_appIdleRequests.fCommandStates = TRUE;
             g_dwAppMode = 0x0A;
         },
         {}, [] { return !IjBarAsked() && g_appIdleRequests.fCommandStates != FALSE; }},
        {"15 puts the caret back", 15,
         [] {
             g_appIdleRequests.fAfterCommandCaret = TRUE;
             g_vwLineSeams = VWLINESEAMS{};
             // The current view's window holds the caret, hidden once.
             static VIEWSTATE s_view;
             // The view is static because g_dsp.pView still points to it when the job and fnAfter
             // run. It is assigned afresh because a static object is initialized only once.
             s_view = VIEWSTATE{};
             s_view.hWnd = g_hWndMain;
             // This is the view's own hide count. CreateCaret below also starts with a hidden
             // caret, so the job has to bring both counts to 0, and fnAfter checks both.
             s_view.wCaretHide = 1;
             g_dsp.pView = &s_view;
             SetFocus(g_hWndMain);
             (void)CreateCaret(g_hWndMain, nullptr, 2, 10);
         },
         {"VwNotifyPaneCaret"},
         [] {
             // The result is worked out before the cleanup, since it reads the view through
             // g_dsp.pView and the hide count of the caret that is about to be destroyed.
             const bool bShown = !g_appIdleRequests.fAfterCommandCaret && g_dsp.pView->wCaretHide == 0 &&
                                 PlatCaretHideCount() == 0;
             DestroyCaret();
             g_dsp.pView = nullptr;
             return bShown;
         }},
        {"16 updates the changed property bar", 16,
         [] {
             IjShownBar(kBarPropertySlot);
             // Both requests are raised, but a step that updates the shown bar takes only
             // fChanged. The preview's request stays pending, which shows that one step does not
             // serve both.
             g_barPropUpdate = BARPROPUPDATE{TRUE, TRUE};
         },
         {}, [] { return IjBarAsked() && !g_barPropUpdate.fChanged && g_barPropUpdate.fPreviewTargetChanged; }},
        {"16 else refreshes the showing preview", 16,
         [] {
             // Static, because the global pointer is read by the job after this lambda has
             // returned.
             static CFeaturePreview s_preview;
             s_preview.m_dwState = CFeaturePreview::kStateShowing;
             g_pFeaturePreview = &s_preview;
             g_barPropUpdate = BARPROPUPDATE{TRUE, TRUE};   // changed, but no property bar shows
         },
         {}, [] { return !g_barPropUpdate.fPreviewTargetChanged; }},
        {"16 no preview, nothing", 16, [] { g_barPropUpdate = BARPROPUPDATE{FALSE, TRUE}; }, {},
         [] { return g_barPropUpdate.fPreviewTargetChanged != FALSE; }},
        {"16 not with the update disabled", 16,
         [] {
             IjShownBar(kBarPropertySlot);
             BarTable().aBars[kBarPropertySlot].wSuspended = 1;   // the bar editor has it
             g_barPropUpdate = BARPROPUPDATE{TRUE, TRUE};
         },
         {}, [] { return !IjBarAsked() && g_barPropUpdate.fChanged != FALSE; }},
        {"17 sends the display defaults", 17, [] { g_appIdleRequests.fDisplayDefaults = TRUE; },
         {"EngStatusNotifyA", "EngStatusNotifyB"}, [] { return !g_appIdleRequests.fDisplayDefaults; }},
        {"18 applies a pending size", 18, [] { g_objLoopSeams.bContainerState41 = 0x0C; }, {"ObjApplyPendingSize"},
         nullptr},
        {"18 not without the bit", 18, [] { g_objLoopSeams.bContainerState41 = 0x08; }, {}, nullptr},
        {"19 reports the due automatic-save status", 19, [] { g_filLoopSeams.fAutoSaveDue = TRUE; },
         {"FilReportAutoSaveStatus"}, nullptr},
        {"19 not twice", 19,
         [] {
             g_filLoopSeams.fAutoSaveDue = TRUE;
             g_filLoopSeams.fAutoSaveReported = TRUE;
         },
         {}, nullptr},
        {"20 refreshes the page view of the current window", 20, [] { PageViewWindow(1); }, {},
         [] { return !g_appIdleRequests.fPageView; }},
        {"20 not for a window in another layout", 20, [] { PageViewWindow(0); }, {},
         [] { return !g_appIdleRequests.fPageView; }},
        {"20 nothing without a current window", 20, [] { g_appIdleRequests.fPageView = TRUE; }, {},
         [] { return !g_appIdleRequests.fPageView; }},
        // With a panel: tests/frame/assistant.
        {"21 no panel", 21, [] {}, {}, nullptr},
        {"22 refreshes the user functions", 22, [] { g_appIdleRequests.fUserFunctions = TRUE; }, {"UserFunction"},
         [] { return !g_appIdleRequests.fUserFunctions; }},
        {"22 nothing pending", 22, [] {}, {}, nullptr},
        // With a host the view is reset too (vbahost_test.cpp); without one only the request goes.
        {"23 takes the view-reset request", 23, [] { g_appIdleRequests.fVbaViewReset = TRUE; }, {},
         [] { return !g_appIdleRequests.fVbaViewReset; }},
        {"24 sends the null command", 24, [] {}, {"Null"}, nullptr},
    };
    // The handlers live through the whole loop, so the three commands end in the log. No row
    // expects "Omniguide"; if that command were sent, it would appear as an extra name and fail
    // the row.
    CTokTestHandler omniguide(0x8574, RecordCommand);
    CTokTestHandler userFunction(0x8322, RecordCommand);
    CTokTestHandler nullCommand(0x8272, RecordCommand);
    // Names logged on the dispatcher's behalf when a command is sent. They are dropped in every
    // row, so a job that made one of these calls itself would not be noticed by the comparison.
    const std::vector<std::string> dispatcherOwn = {"FmtChangeModeFlags", "EngNoteCommandForCodes",
                                                    "DlgRegisterDialogClasses"};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset comes first, then the two windows, then the row's own setup. Some setups use
        // g_hWndMain, for the caret or the pane layout, so it must already be set.
        ResetAll();
        m_current.Set(m_doc.hWnd);
        g_hWndMain = m_doc.hWnd;
        row.fnSetUp();
        // The answer is 1 whether or not the job's conditions held. It says only that the number
        // was in range, so the checks below have to tell the cases apart.
        EXPECT_EQ(AppIdleStep(row.nJob), 1);
        std::vector<std::string> names = SeamNames();
        std::erase_if(names, [&dispatcherOwn](const std::string& s) {
            return std::find(dispatcherOwn.begin(), dispatcherOwn.end(), s) != dispatcherOwn.end();
        });
        EXPECT_EQ(names, row.seams);
        // Walks the unfiltered log again, because the names alone do not show the origin. Only the
        // entries written by RecordCommand carry it as their value, hence the test on the name.
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::string(c.pszName) == "Omniguide" || std::string(c.pszName) == "UserFunction" ||
                std::string(c.pszName) == "Null") {
                EXPECT_EQ(c.lValue, static_cast<LONG>(kTokOriginProgram)) << c.pszName;
            }
        }
        // Calling an empty std::function would throw, so rows with nullptr stop here.
        if (row.fnAfter) {
            EXPECT_TRUE(row.fnAfter());
        }
    }
}

// The error is taken and the marker cleared in each row; the mode decides only whether a box
// appears. Mode 0x02 suppresses it, but 0x12, which contains the same bit together with 0x10,
// shows it, so testing bit 0x02 alone would be wrong.
TEST_F(IdleJobs, FiveShowsThePendingErrorUnlessAMacroRunsWithoutDisplay)
{
    UseLoopTexts();
    g_pAppErrorReport = AppErrorReportCreate();
    ASSERT_NE(g_pAppErrorReport, nullptr);
    struct ROW {
        const char* name;
        DWORD dwMode;
        size_t cBoxes;
    } rows[] = {
        {"shown", 0, 1},
        {"cleared without display", 0x02, 0},
        {"shown in another mode", 0x12, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The records are emptied for each row, since the box count is compared as an exact
        // number.
        PlatMsgBoxReset();
        g_dwAppMode = row.dwMode;
        // The marker and the error are set anew in each row because the step before has cleared
        // both.
        g_bVwDocErrorMarker = 1;
        AppErrorSet(g_pAppErrorReport, kErrClassEngine, 20500, 0);
        EXPECT_EQ(AppIdleStep(5), 1);
        EXPECT_EQ(g_bVwDocErrorMarker, 0);
        EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(8);
        // A fatal check, because the text of the first box is read next.
        ASSERT_EQ(boxes.size(), row.cBoxes);
        if (row.cBoxes != 0) {
            EXPECT_EQ(boxes[0].strText, "Engine failure 20500");
        }
    }
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = nullptr;
    WresReset();
}

// Follows a file through its loading steps and then checks who still holds it. The job closes the
// file only if it is the one the window keeps and it was opened for reading alone; each of the
// other two rows breaks one of these conditions.
TEST_F(IdleJobs, SixLoadsTheNextBlockAndClosesTheWindowsFileAtItsEnd)
{
    // The current window as the file layer sees it: the file it keeps open.
    static WFILE* s_pWindowFile = nullptr;
    const FILAPPHOOKS savedHooks = g_filAppHooks;
    // The lambda can become a plain function pointer because it captures nothing: s_pWindowFile is
    // static and needs no capture.
    g_filAppHooks.pfnWindowFile = [] { return s_pWindowFile; };
    g_filAppHooks.pfnSetWindowFile = [](WFILE* pFile) -> BOOL {
        s_pWindowFile = pFile;
        return TRUE;
    };
    const std::string strPath = PathJoin(TestFolder(), "long.qmd");
    // The file has 4 + 2 * 2048 = 4100 bytes, which the checks below expect to take two steps:
    // after the first there is more to read, and the second reads the last block.
    TestWriteFile(strPath, std::string(4 + 2 * 2048, 'A'));
    struct ROW {
        const char* name;
        DWORD dwMode;
        bool bWindowKeepsIt;
        bool bClosed;
    } rows[] = {
        {"the window's file, read only: closed", kWioRead, true, true},
        {"open for writing: kept", kWioRead | kWioWrite, true, false},
        {"not the window's file: kept", kWioRead, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngStateShutdown();
        // Empties the queue so that a message left from earlier cannot pass for the one the
        // loading step is expected to post.
        DrainQueue();
        EXPECT_EQ(AppIdleStep(6), 1) << "no current text: nothing to load";
        TEXTBUF* pText = EngAllocTextBlock(8192, 2048);
        ASSERT_NE(pText, nullptr);
        EngTextBufSetCurrent(pText);
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        WFILE* pFile = wopen(&name, row.dwMode);
        ASSERT_NE(pFile, nullptr);
        // A second handle on the same path. In the last row the window keeps this one, so the job
        // has to compare handles and not file names.
        WFILE* pOther = wopen(&name, kWioRead);
        ASSERT_NE(pOther, nullptr);
        s_pWindowFile = row.bWindowKeepsIt ? pFile : pOther;
        EngTextAttachFile(pFile, 2);
        MSG msg{};
        EXPECT_EQ(AppIdleStep(6), 1);
        // WM_NULL is 0, and a range of 0 to 0 does not filter in PeekMessage. Any message for the
        // window counts here, and the later check that none is waiting is just as broad.
        EXPECT_TRUE(PeekMessageA(&msg, g_hWndMain, WM_NULL, WM_NULL, PM_REMOVE)) << "more to read: idling goes on";
        EXPECT_NE(s_pWindowFile, nullptr) << "still reading";
        EXPECT_EQ(AppIdleStep(6), 1);
        EXPECT_FALSE(PeekMessageA(&msg, g_hWndMain, WM_NULL, WM_NULL, PM_REMOVE)) << "the last block";
        EXPECT_EQ(s_pWindowFile == nullptr, row.bClosed) << "the window lets go of its file";
        EXPECT_EQ(AppIdleStep(6), 1);
        EXPECT_EQ(s_pWindowFile == nullptr, row.bClosed) << "nothing more once the file is read";
        // The text goes before its attached file is closed. In the closed row the job has already
        // closed pFile, and closing it again would be a double close; in the other rows it still
        // belongs to the test. pOther is closed here in each row.
        EngTextBufFree(pText);
        if (!row.bClosed)
            wclose(pFile);
        wclose(pOther);
        // The static pointer would otherwise keep the address of a closed file into the next row.
        s_pWindowFile = nullptr;
        EngStateShutdown();
    }
    // The hooks are global, so the saved set is put back for later tests.
    g_filAppHooks = savedHooks;
}

} // namespace
