// startstate_test.cpp: what the ruler and the position box show at first light. The program
// starts as the host starts it, with the language defaults file beside it, so the default
// template it makes carries the regional margins and the first document takes them; start-up
// then makes the first document's engine state, a bare engine document of its own. When
// start-up ends, the formatter's running state (one for all documents) must be the shown
// document's at its insertion point, so the position box and the ruler's indent markers stand
// at its margins before the first key, as they do after it.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/idle.h"
#include "core/senders.h"
#include "core/token.h"
#include "dialogs/21/measuretext.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "files/filesave.h"
#include "display/viewstate.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/boxes.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulercommon.h"
#include "frame/seams.h"
#include "frame/startedapp.h"
#include "platform/filetest.h"
#include "platform/path.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/caret.h"
#include "platform/win/msgbox.h"
#include "platform/win/process.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Removes and dispatches what the queue holds (at most 500 messages).
void Drain()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// The start-up stages as the outer loop runs them, then one round of the idle jobs (the ruler's
// and the status boxes' updates among them).
void RunStartupAndIdleJobs(CQMApp& app)
{
    Drain();
    for (LONG n = 0; !app.m_bStartupComplete && n <= kAppLastStartupStage; ++n) {
        (void)app.OnIdle(n);
        Drain();
    }
    // Counts from 2 on run the numbered jobs at once; 0 and 1 would wait for input.
    for (LONG n = 2; app.OnIdle(n); ++n)
        Drain();
}

// Types the text into the window's pane as the keyboard does.
void TypeIntoPane(const DOCWNDINFO* pInfo, const char* psz)
{
    for (const char* p = psz; *p != '\0'; ++p)
        SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
    (void)VwFlushTypedChars();
}

// One round of the idle jobs, the queue drained between them.
void IdleRound(CQMApp& app)
{
    Drain();
    for (LONG n = 2; app.OnIdle(n); ++n)
        Drain();
}

// The position of each ruler marker kind of the current window.
std::map<int, LONG> MarkerPositions()
{
    std::map<int, LONG> m;
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        m[p->nKind] = p->lPos;
    return m;
}

// The position box of the application bar's row, or null.
CCombinedPosBox* PositionBox()
{
    if (g_frmAppBar.pStatusArea == nullptr)
        return nullptr;
    for (CStatusBox* p : g_frmAppBar.pStatusArea->boxes) {
        if (p != nullptr && p->Kind() == kStatusBoxPosition)
            return static_cast<CCombinedPosBox*>(p);
    }
    return nullptr;
}

class StartStateTest : public ::testing::Test {
protected:
    CBootResources m_boot;

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
        // The language defaults file lies beside the program in the build folder.
        PlatSetProgramPathForTest(QM_BINARY_DIR "/quillmark");
    }
    void TearDown() override
    {
        PlatSetProgramPathForTest(nullptr);
        PlatMsgBoxReset();
        WresReset();
    }

    // The ruler's margin and indent markers stand at the insertion point's margins: the left
    // ones at wLeft, the right ones at the right margin.
    static void ExpectMarkersAtTheMargins(WORD wLeft)
    {
        const std::map<int, LONG> markers = MarkerPositions();
        const LONG lRightEdge = FrmRulerRightMargin();
        for (const auto& [nKind, lExpected] : std::map<int, LONG>{{kRulerKindLeftEdge, LONG(wLeft)},
                                                                  {kRulerKindLeftIndent, LONG(wLeft)},
                                                                  {kRulerKindFirstIndent, LONG(wLeft)},
                                                                  {kRulerKindRightIndent, lRightEdge},
                                                                  {kRulerKindRightEdge, lRightEdge}}) {
            SCOPED_TRACE("marker kind " + std::to_string(nKind));
            ASSERT_EQ(markers.count(nKind), 1u);
            EXPECT_EQ(markers.at(nKind), lExpected);
        }
    }

    // Checks that the position box and the ruler read the insertion point of an empty first
    // document: the place at its left margin, the indent markers at its margins.
    static void ExpectAtTheMargins(const char* pszWhen)
    {
        SCOPED_TRACE(pszWhen);
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        EXPECT_EQ(g_eng.hDocCurrent, pInfo->view->hDoc) << "the document shown is the current one";
        // The margins the insertion point's line was laid out between.
        WORD wLeft = 0;
        WORD wRight = 0;
        FmtMarginsAtCursor(&wLeft, &wRight);
        ASSERT_GT(wLeft, 0) << "the default template gives the first document its margins";
        EXPECT_EQ(g_fmt.settings.wMarginLeft, wLeft) << "the running margins are the document's";
        EXPECT_EQ(g_fmt.settings.wMarginRight, wRight);

        LONG x = 0;
        LONG y = 0;
        FrmGetInsertionPosition(&x, &y, /*fPageView=*/TRUE);
        EXPECT_EQ(x, LONG(wLeft)) << "the position box's place";

        ExpectMarkersAtTheMargins(wLeft);
    }
};

TEST_F(StartStateTest, AtFirstLightThePositionAndTheRulerReadTheShownDocument)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupAndIdleJobs(app.App());
    ASSERT_TRUE(app.App().m_bStartupComplete);
    ExpectAtTheMargins("at first light");
}

// A document made after start-up takes the default template's codes the same way: the
// insertion point stands after them, and the state in force is the one they set.
TEST_F(StartStateTest, ANewDocumentShowsItsTemplatesMarginsBeforeTheFirstKey)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupAndIdleJobs(app.App());
    const HWND hFirst = FrmCurDocWnd();
    CQMToken fileNew(kCmdFileNew);
    ASSERT_EQ(fileNew.Send(), 0);
    Drain();
    for (LONG n = 2; app.App().OnIdle(n); ++n)
        Drain();
    ASSERT_NE(FrmCurDocWnd(), hFirst) << "a window of its own";
    ExpectAtTheMargins("in the new document");
}

// The position box follows the insertion point wherever a command takes it: after Undo takes
// back the last line typed, the box shows the place the cursor went to, not the place it was.
TEST_F(StartStateTest, ThePositionBoxFollowsTheInsertionPointThatUndoMoves)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupAndIdleJobs(app.App());
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    CCombinedPosBox* pBox = PositionBox();
    ASSERT_NE(pBox, nullptr) << "the default box row shows the position";
    const auto typeLine = [&](const char* psz) {
        for (const char* p = psz; *p != '\0'; ++p)
            SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
        (void)VwFlushTypedChars();
    };
    const auto idleRound = [&]() {
        Drain();
        for (LONG n = 2; app.App().OnIdle(n); ++n)
            Drain();
    };
    typeLine("first line");
    ASSERT_EQ(TokSendIntegers(kCmdHardReturn, {}), 0);
    typeLine("second");
    ASSERT_EQ(TokSendIntegers(kCmdPosDocTop, {}), 0);
    idleRound();
    LONG xTop = 0;
    LONG yTop = 0;
    FrmGetInsertionPosition(&xTop, &yTop, /*fPageView=*/TRUE);
    ASSERT_EQ(pBox->m_lVertical, yTop) << "the box shows the top";

    ASSERT_EQ(TokSendIntegers(kCmdUndo, {}), 0);
    idleRound();
    LONG x = 0;
    LONG y = 0;
    FrmGetInsertionPosition(&x, &y, /*fPageView=*/TRUE);
    ASSERT_GT(y, yTop) << "the undo took the cursor down to the line it emptied";
    EXPECT_EQ(pBox->m_lVertical, y);
    EXPECT_EQ(pBox->m_lHorizontal, x);
}

// What the position box shows while the user types and moves: the place grows with each
// character typed and goes back with each step left, the line's start is the left margin, a new
// line stands lower on the same page and the line above is where the first line was; the box's
// text is the page, line and place in the status-bar unit, brought up to date by the idle round.
// A click on another line moves the box there too.
TEST_F(StartStateTest, ThePositionBoxFollowsTypingAndMoving)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupAndIdleJobs(app.App());
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    CCombinedPosBox* pBox = PositionBox();
    ASSERT_NE(pBox, nullptr);
    const auto idleRound = [&]() {
        Drain();
        for (LONG n = 2; app.App().OnIdle(n); ++n)
            Drain();
    };
    const auto typeChar = [&](char ch) {
        SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(ch)), 1);
        (void)VwFlushTypedChars();
        idleRound();
    };
    const std::string strLabels = FrmBoxLoadString(kIdsPositionLabels, 64);
    ASSERT_FALSE(strLabels.empty());
    const auto expectShown = [&](const char* pszWhen) {
        SCOPED_TRACE(pszWhen);
        EXPECT_EQ(pBox->m_wPage, 1) << "one page";
        const std::string strExpected = FrmBoxLabel(strLabels, 0) + "1" + FrmBoxLabel(strLabels, 1) +
                                        DlgFormatMeasure(pBox->m_lVertical, g_eng.bStatusUnits) +
                                        FrmBoxLabel(strLabels, 2) +
                                        DlgFormatMeasure(pBox->m_lHorizontal, g_eng.bStatusUnits);
        EXPECT_EQ(std::string(pBox->m_szText), strExpected);
    };
    WORD wLeft = 0;
    WORD wRight = 0;
    FmtMarginsAtCursor(&wLeft, &wRight);
    ASSERT_GT(wLeft, 0);
    EXPECT_EQ(pBox->m_lHorizontal, LONG(wLeft)) << "an empty document: at the left margin";
    const LONG yFirst = pBox->m_lVertical;
    EXPECT_GT(yFirst, 0) << "the first line stands below the page's top";
    expectShown("at first light");

    std::vector<LONG> places{pBox->m_lHorizontal};
    for (char ch : std::string("Quill")) {
        typeChar(ch);
        EXPECT_GT(pBox->m_lHorizontal, places.back()) << "typing '" << ch << "' moves the place right";
        EXPECT_EQ(pBox->m_lVertical, yFirst) << "on the same line";
        places.push_back(pBox->m_lHorizontal);
    }
    expectShown("after typing");
    POINT ptCaretLine1{};
    ASSERT_TRUE(GetCaretPos(&ptCaretLine1));
    for (size_t i = places.size() - 1; i-- > 0;) {
        ASSERT_EQ(TokSendIntegers(kCmdPosCharPrevious, {}), 0);
        idleRound();
        EXPECT_EQ(pBox->m_lHorizontal, places[i]) << "a step left goes back to where the character began";
    }
    ASSERT_EQ(TokSendIntegers(kCmdPosLineEnd, {}), 0);
    idleRound();
    EXPECT_EQ(pBox->m_lHorizontal, places.back()) << "the line's end";

    // The Enter key's command.
    ASSERT_EQ(TokSendIntegers(kCmdEnterKey, {}), 0);
    idleRound();
    EXPECT_GT(pBox->m_lVertical, yFirst) << "the new line stands lower";
    EXPECT_EQ(pBox->m_lHorizontal, LONG(wLeft)) << "at its start";
    const LONG ySecond = pBox->m_lVertical;
    typeChar('m');
    EXPECT_EQ(pBox->m_lVertical, ySecond);
    EXPECT_GT(pBox->m_lHorizontal, LONG(wLeft)) << "one character in";
    expectShown("on the second line");
    ASSERT_EQ(TokSendIntegers(kCmdPosLineUp, {}), 0);
    idleRound();
    EXPECT_EQ(pBox->m_lVertical, yFirst) << "the line above is the first line";
    expectShown("back on the first line");

    // A click on the first line's end, from the second line.
    ASSERT_EQ(TokSendIntegers(kCmdPosDocBottom, {}), 0);
    idleRound();
    ASSERT_EQ(pBox->m_lVertical, ySecond);
    const LPARAM lClick = MAKELPARAM(ptCaretLine1.x + 1, ptCaretLine1.y + 2);
    SendMessageA(pInfo->paneWnd, WM_LBUTTONDOWN, MK_LBUTTON, lClick);
    SendMessageA(pInfo->paneWnd, WM_LBUTTONUP, 0, lClick);
    idleRound();
    EXPECT_EQ(pBox->m_lVertical, yFirst) << "the click took the cursor to the first line";
    EXPECT_EQ(pBox->m_lHorizontal, places.back());
    expectShown("after the click");
}

// A saved document opened again shows its indent markers at its own margins: its lines are laid
// out between the margins its codes give, whatever the running margin settings hold after the
// load, so markers measured from those settings stood an inch inside each margin.
TEST_F(StartStateTest, AnOpenedDocumentShowsItsIndentMarkersAtItsMargins)
{
    const std::string strPath = PathJoin(TestFolder(), "margins.qmd");
    {
        CStartedApp app("");
        ASSERT_TRUE(app.Started());
        RunStartupAndIdleJobs(app.App());
        StartedAppSaveAs(strPath);
    }
    // Once opened from the command line, once with File Open in the running program.
    for (bool fCommandLine : {true, false}) {
        SCOPED_TRACE(fCommandLine ? "opened from the command line" : "opened with File Open");
        CStartedApp app(fCommandLine ? strPath : std::string());
        ASSERT_TRUE(app.Started());
        RunStartupAndIdleJobs(app.App());
        if (!fCommandLine) {
            ASSERT_EQ(StartedAppOpen(strPath), 0);
            Drain();
            for (LONG n = 2; app.App().OnIdle(n); ++n)
                Drain();
        }
        WORD wLeft = 0;
        WORD wRight = 0;
        FmtMarginsAtCursor(&wLeft, &wRight);
        ASSERT_GT(wLeft, 0) << "the saved document keeps the template's margins";
        ExpectMarkersAtTheMargins(wLeft);
    }
}

// While a text box's text is typed in place the position box and the ruler measure on the page:
// the position box shows where the insertion point stands on the page (in the box, not at the
// text's own left edge), the ruler's nought is the box's text room's left edge, so its margin
// markers stand at the room's two sides, which stand where the box does on the page.
TEST_F(StartStateTest, TypingInATextBoxThePositionAndTheRulerMeasureOnThePage)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupAndIdleJobs(app.App());
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    ASSERT_NE(pInfo->view, nullptr);
    ASSERT_EQ(pInfo->view->wViewMode, kVwViewPage);
    CCombinedPosBox* pBox = PositionBox();
    ASSERT_NE(pBox, nullptr);
    const auto typeLine = [&](const char* psz) { TypeIntoPane(pInfo, psz); };
    const auto idleRound = [&]() { IdleRound(app.App()); };
    typeLine("Text before the box.");
    idleRound();
    const LONG lMainOrigin = FrmRulerOrigin(pInfo->frameWnd, -1, FALSE);
    ASSERT_EQ(TokSendIntegers(kCmdTextBoxCreate, {}), 0);
    idleRound();
    typeLine("Inside");
    idleRound();
    ASSERT_NE(EngInPlaceParent(), nullptr) << "typed in place";
    LONG xRoom = 0, yRoom = 0, lPageTop = 0;
    ASSERT_TRUE(EngInPlaceRoomOnPage(&xRoom, &yRoom, &lPageTop, true));
    ASSERT_GT(g_engInPlace.lRoomWidth, 0);
    EXPECT_GT(xRoom, 1200) << "the box stands right of the page's left margin";

    LONG x = 0, y = 0;
    FrmGetInsertionPosition(&x, &y, /*fPageView=*/TRUE);
    EXPECT_GT(x, xRoom + 200) << "after the word typed in the box, on the page";
    EXPECT_LT(x, xRoom + g_engInPlace.lRoomWidth);
    EXPECT_GE(y, yRoom) << "in the box's room";
    EXPECT_LT(y, yRoom + 600);
    EXPECT_EQ(pBox->m_lHorizontal, x) << "the box shows the place on the page";
    EXPECT_EQ(pBox->m_lVertical, y);

    // The ruler measures from the room's left edge; its margins are the room's sides.
    EXPECT_EQ(FrmRulerOrigin(pInfo->frameWnd, -1, FALSE), lMainOrigin - xRoom);
    EXPECT_EQ(FrmRulerFrameInfo(pInfo->rulerFrame)->lOrigin, lMainOrigin - xRoom) << "the idle pass laid it out again";
    const std::map<int, LONG> markers = MarkerPositions();
    ASSERT_EQ(markers.count(kRulerKindLeftEdge), 1u);
    ASSERT_EQ(markers.count(kRulerKindRightEdge), 1u);
    EXPECT_EQ(markers.at(kRulerKindLeftEdge), 0);
    EXPECT_EQ(markers.at(kRulerKindRightEdge), g_engInPlace.lRoomWidth);

    // Leaving the box's text gives the ruler back its page's measure.
    ASSERT_EQ(TokSendIntegers(kCmdSubstructureExit, {}), 0);
    idleRound();
    EXPECT_EQ(EngInPlaceParent(), nullptr);
    EXPECT_EQ(FrmRulerFrameInfo(pInfo->rulerFrame)->lOrigin, lMainOrigin);
}

}  // namespace
