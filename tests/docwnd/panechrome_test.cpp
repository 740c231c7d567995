// panechrome_test.cpp: the reveal-codes split on headless windows, the browse buttons' commands
// and choice menu, the control help, the page tip and the page under a position, and the bar
// visibility settings.
#include "buildpaths.h"
#include "core/itemstate.h"
#include "core/token.h"
#include "docwnd/contextmenu.h"
#include "docwnd/panechrome.h"
#include "docwnd/tokentext.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "support/seamcalls.h"
#include "support/docpages.h"
#include "core/settingreaders.h"
#include "frame/hostdlgstage.h"
#include "frame/ctxseams.h"
#include "frame/docframestage.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/frmseams.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/maker/wmt/wmt.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wtim/wtim.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/win32.h"
#include "tables/ctxseams.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the pane chrome helpers on real windows and reads the outcome from window words, style
// bits, sent tokens and the seam call log. The fixture builds a frame, a group view and a bar,
// publishes them through one DOCWNDINFO, and swaps the token hook so that a command ends in
// g_chromeTokens. The hook's return value is what a browse step answers. The browse row, the menu
// script, the token hook and the logs are process-wide, so they are set afresh before a test and
// put back after it.
std::vector<std::string> g_chromeTokens;

// The 0 comes back as the result of VwBrowseStep, so under this hook a move counts as done.
int ChromeTake(CQMToken* pToken)
{
    g_chromeTokens.push_back(DocTestTokenText(pToken));
    return 0;
}

constexpr char kChromeClass[] = "PaneChromeTest";

class PaneChromeTest : public ::testing::Test {
protected:
    CHostDlgStage m_hostDlg;   // the record every window outside a frame finds
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        // The split percentage is kept with SetWindowWord at offset 0, which needs extra bytes in
        // the class; without them the writes fail and the reads give 0.
        wc.cbWndExtra = 8;
        wc.lpszClassName = kChromeClass;
        // The class is not unregistered, so from the second test on this call fails and the first
        // registration, which has the same values, serves.
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, kChromeClass, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                                   nullptr, nullptr);
        // The height of 200 is the measure the drag test divides by, and the group view's smaller
        // size lets a new layout be noticed.
        m_hGroup = CreateWindowExA(0, kChromeClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, m_hFrame, nullptr,
                                   nullptr, nullptr);
        m_hBar = CreateWindowExA(0, kChromeClass, "", WS_CHILD, 0, 0, 300, 4, m_hGroup, nullptr, nullptr, nullptr);
        m_info.frameWnd = m_hFrame;
        m_info.groupView = m_hGroup;
        m_hostDlg.Show(&m_info);
        // Read before the next line replaces it, so that TearDown can put back whatever hook was
        // there.
        m_pfnSaved = TestTokenHook();
        TestSetTokenHook(ChromeTake);
        g_chromeTokens.clear();
        g_iVwBrowseRow = 0;
        PlatMenuTrackReset();
        // A fatal failure here skips the test body but not TearDown, which is why TearDown must
        // cope with a SetUp that stopped at this line.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        TestSetTokenHook(m_pfnSaved);
        // Cleared here and not in the test that sets it, so that a failed assertion there cannot
        // leave the answer in force.
        g_pfnTokStateSeam = nullptr;
        g_iVwBrowseRow = 0;
        PlatMenuTrackReset();
        WresReset();
        FrmWndExtraReset();
        // Destroying the frame destroys the group view and the bar with it, as they are its
        // descendants.
        DestroyWindow(m_hFrame);
        EngSeamCallsClear();
    }

    DOCWNDINFO m_info{};
    HWND m_hFrame = nullptr;
    HWND m_hGroup = nullptr;
    HWND m_hBar = nullptr;
    TESTTOKHOOK m_pfnSaved = nullptr;
};

// The split is y as a percentage of the client height. 2 of 300 is 0.67 and gives 1, 3 of 200 is
// 1.5 and gives 2. Less than a bar's height from an edge it snaps: 3 of 300 under a bar of 4 gives
// 0 and not 1, and 297 gives 100 and not 99. The distance must be smaller than the bar, since 2
// with a bar of 2 is still calculated.
TEST(PaneSplit, TheDragGivesAPercentageRoundedHalfUp)
{
    struct ROW {
        const char* name;
        // lWord is the split in force before the drag; it is the answer when cyClient is 0 and no
        // percentage exists.
        LONG y, cyClient, cyBar, lWord;
        LONG lExpected;
    };
    const ROW rows[] = {
        {"47 of 100", 47, 100, 4, 60, 47},
        {"2 of 300 rounds up", 2, 300, 2, 60, 1},
        {"within the bar of the top", 3, 300, 4, 60, 0},
        {"within the bar of the bottom", 297, 300, 4, 60, 100},
        {"a half rounds up", 3, 200, 2, 60, 2},
        {"a collapsed view keeps the word", 50, 0, 4, 60, 60},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VwSplitFromDrag(row.y, row.cyClient, row.cyBar, row.lWord), row.lExpected);
    }
}

TEST_F(PaneChromeTest, TheSplitWordFollowsTheDragAndTheToggle)
{
    SetWindowWord(m_hBar, 0, 75);
    // 47 * 100 / 200 is 23.5, which rounds up to 24. The word starts at 75 so that the change
    // shows.
    VwSplitDrag(m_hBar, m_hGroup, 47, 4);
    EXPECT_EQ(GetWindowWord(m_hBar, 0), 24) << "47 of 200 pixels";
    VwSplitDragEnd(m_hGroup);
    MoveWindow(m_hGroup, 0, 0, 300, 0, FALSE);
    VwSplitDrag(m_hBar, m_hGroup, 10, 4);
    EXPECT_EQ(GetWindowWord(m_hBar, 0), 24) << "a collapsed group view keeps the split";
    // The height comes back before the toggles, which need a group view with room to split.
    MoveWindow(m_hGroup, 0, 0, 300, 200, FALSE);

    VIEWSTATE view{};
    SetWindowWord(m_hBar, 0, 50);
    VwToggleRevealSplit(m_hBar, m_hGroup, &m_info, &view, /*fFromMenu=*/FALSE);
    EXPECT_EQ(m_info.showCodes, 1);
    EXPECT_EQ(view.bShowCodes, 1);
    ASSERT_NE(FrmWndExtra(m_hFrame)->hRevealPane, nullptr) << "the reveal-codes pane is made";
    EXPECT_TRUE(IsWindowVisible(FrmWndExtra(m_hFrame)->hRevealPane));
    // The word is the share above the bar, so 100 leaves the reveal-codes pane no height. Hiding
    // the codes must replace it with the default share.
    SetWindowWord(m_hBar, 0, 100);
    VwToggleRevealSplit(m_hBar, m_hGroup, &m_info, &view, /*fFromMenu=*/TRUE);
    EXPECT_EQ(m_info.showCodes, 0);
    EXPECT_EQ(view.bShowCodes, 0);
    EXPECT_EQ(GetWindowWord(m_hBar, 0), 100 - kVwRevealPaneDefault);
    // The log is not cleared between the two toggles, so this checks the last refresh recorded
    // over both.
    EXPECT_EQ(EngSeamLastValue("BarRefreshAppBarItem"), 54);

    EngSeamCallsClear();
    // A size that no layout of the 400 pixel frame would give, so that the full width found below
    // proves a new layout.
    MoveWindow(m_hGroup, 5, 5, 10, 10, FALSE);
    VwSetSplitFromPane(m_hBar, &m_info, 30);
    // The argument is the pane's share from below and the word is the share above it: 100 - 30 is
    // 70.
    EXPECT_EQ(GetWindowWord(m_hBar, 0), 70);
    RECT rcGroup{};
    GetWindowRect(m_hGroup, &rcGroup);
    RECT rcFrame{};
    GetClientRect(m_hFrame, &rcFrame);
    EXPECT_EQ(rcGroup.right - rcGroup.left, rcFrame.right) << "the frame is laid out again";
}

TEST_F(PaneChromeTest, BrowseButtonsSendTheChosenRowsCommands)
{
    // SetUp chose row 0, whose two commands are 0x0038 for TRUE, the step forward, and 0x0039 for
    // FALSE, the step back.
    EXPECT_EQ(VwBrowseStep(TRUE), 0);
    EXPECT_EQ(VwBrowseStep(FALSE), 0);
    EXPECT_EQ(g_chromeTokens, (std::vector<std::string>{"0x0038", "0x0039"}));
    g_chromeTokens.clear();
    // The rows stand enabled: the go-to commands of each row count as available here.
    g_pfnTokStateSeam = [](WORD) { return DWORD(0); };
    // Scripts the answer of the next menu, so it must come before VwBrowseChoose. Item 105 leads
    // to row 5, which is both the return value and the new g_iVwBrowseRow.
    PlatMenuChooseNext(105);   // the comment row
    POINT pt{10, 10};
    // A bitmap button is needed because the choice puts its picture on it, and BM_GETIMAGE reads
    // that back.
    HWND hChoose = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_BITMAP, 0, 0, 16, 16, m_hFrame, nullptr, nullptr,
                                   nullptr);
    EXPECT_EQ(VwBrowseChoose(m_hFrame, pt, hChoose), 5);
    ASSERT_NE(g_hbmVwBrowseChoose, nullptr) << "bitmap 7613 loads";
    EXPECT_EQ(HBITMAP(SendMessageA(hChoose, BM_GETIMAGE, IMAGE_BITMAP, 0)), g_hbmVwBrowseChoose);
    EXPECT_EQ(g_vwBrowseRows[g_iVwBrowseRow].nKind, 7);
    EXPECT_EQ(g_vwBrowseRows[g_iVwBrowseRow].auTips[1], 2524u);
    // Back is asked for first this time, so 0x0442 comes before 0x0443 in the log.
    EXPECT_EQ(VwBrowseStep(FALSE), 0);
    EXPECT_EQ(VwBrowseStep(TRUE), 0);
    EXPECT_EQ(g_chromeTokens, (std::vector<std::string>{"0x0442", "0x0443"}));
    // A menu answer of 0 means that nothing was chosen; the function then gives -1 and row 5 stays
    // chosen.
    PlatMenuChooseNext(0);
    EXPECT_EQ(VwBrowseChoose(m_hFrame, pt, hChoose), -1) << "dismissed";
    EXPECT_EQ(g_iVwBrowseRow, 5);
    VwBrowseRelease();
}

TEST_F(PaneChromeTest, ControlHelpShowsATopicOrTheHelpMenu)
{
    const HWND hSaved = g_vwWnd.hCurWnd;
    g_vwWnd.hCurWnd = m_hFrame;
    struct ROW {
        UINT uControl;
        DWORD dwTopic;
        bool fMenu;
    };
    // The topic is returned in both cases. Controls 4296 and 4196 go straight to it, while the
    // other four also open a menu, which the count of tracked menus shows.
    const ROW rows[] = {{4296, 513, false}, {4196, 545, false}, {4198, 519, true}, {4202, 572, true},
                        {4200, 520, true},  {4500, 547, true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uControl);
        // The record of the previous row's menu would otherwise be counted for this one.
        PlatMenuTrackReset();
        EXPECT_EQ(VwControlContextHelp(row.uControl, POINT{5, 5}), row.dwTopic);
        EXPECT_EQ(PlatMenuTracks(1).size(), row.fMenu ? 1u : 0u);
    }
    g_vwWnd.hCurWnd = hSaved;
}

// The arrays hold page, secondary page, chapter and volume, and the numbering style of each. With
// 3, 3, 1, 1 the secondary page equals the page and the chapter and volume are 1, so the page
// stands alone. In the second case 5 in style 4 is V, 2 in style 1 is b, and style 0 gives plain
// digits.
TEST_F(PaneChromeTest, ThePageTipNamesOnlyTheNumbersThatSaySomething)
{
    const WORD a1[4] = {3, 3, 1, 1};
    const BYTE m1[4] = {0, 0, 0, 0};
    EXPECT_EQ(VwPageTipText(a1, m1), "Page: 3");
    const WORD a2[4] = {5, 7, 2, 3};
    const BYTE m2[4] = {4, 0, 1, 0};
    EXPECT_EQ(VwPageTipText(a2, m2), "Page: V\nSecondary Page: 7\nChapter: b\nVolume: 3");
}

TEST_F(PaneChromeTest, ThePageUnderAPositionIsFoundWithTheSlackBelowIt)
{
    // Three pages in the document's page list, 15000 apart in page view and 14000 apart in the
    // normal view.
    DocPageList pages;
    // numbers[0] is set to 1, 2 and 3, by which the rows below recognise the page found.
    for (DWORD i = 0; i < 3; ++i) {
        DSPPAGE* p = pages.Add();
        p->absTopPage = i * 15000;
        p->absTopNormal = i * 14000;
        p->pageHeightPage = 13200;
        p->pageHeightNormal = 12000;
        p->pageWidth = 10200;
        p->numbers[0] = WORD(i + 1);
    }
    // Three pages were added but the list counts four records, so index 3 can be filled as the
    // left-over one.
    ASSERT_EQ(DocPageList::List().cRecords, 4u);
    // The third is the text's last page; the fourth record is left from a longer layout.
    pages.At(2)->pageFlags = kDpKindLast;
    // Given the measures a real fourth page would have, so that its own data offers no reason to
    // pass it over; the flag on the third page must end the search.
    DSPPAGE* pLeft = pages.At(3);
    pLeft->absTopPage = 45000;
    pLeft->absTopNormal = 42000;
    pLeft->pageHeightPage = 13200;
    pLeft->pageHeightNormal = 12000;
    pLeft->pageWidth = 10200;
    pLeft->numbers[0] = 4;
    struct ROW {
        const char* name;
        LONG x, y;
        BOOL fPageView;
        int nPage;   // 0 none
    };
    // Page three ends at 30000 + 13200, so 43250 is 50 below it and still counts. In the normal
    // view page one ends at 12000, and 12200 is too far below it. 14000 + 12050 is again 50 below
    // page two. An x of 12000 lies beyond the width of 10200, which matters in page view and not
    // in the other.
    const ROW rows[] = {
        {"second page", 100, 16000, TRUE, 2},
        {"back to the first", 100, 200, TRUE, 1},
        {"in the slack below the third", 100, 30000 + 13250, TRUE, 3},
        {"in the gap past the slack", 100, 12000 + 200, FALSE, 0},
        {"the normal view's own measure", 100, 14000 + 12050, FALSE, 2},
        {"right of the page in page view", 12000, 16000, TRUE, 0},
        {"right of the page in draft", 12000, 16000, FALSE, 2},
        {"far below every page", 100, 90000, FALSE, 0},
        {"where a left-over record stands", 100, 45100, TRUE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const DSPPAGE* p = VwPageAtPosition(row.x, row.y, row.fPageView);
        // No page is numbered 0 here, so 0 can stand for a null result.
        EXPECT_EQ(p != nullptr ? int(p->numbers[0]) : 0, row.nPage);
    }
}

TEST_F(PaneChromeTest, TheHorizontalBarShowsOnlyWhenItWantsToAndTheSettingIsOn)
{
    // A document frame of a main frame of the test's own, with its horizontal bar.
    CDocFrameStage stage;
    ASSERT_TRUE(stage.Ok());
    DOCWNDINFO info{};
    const HWND hFrame = stage.Add(&info);
    ASSERT_NE(hFrame, nullptr);
    HWND hHorz = CreateWindowExA(0, kChromeClass, "", WS_CHILD, 0, 0, 10, 10, hFrame, nullptr, nullptr, nullptr);
    info.hBar = hHorz;
    struct ROW {
        BOOL fWants;
        DWORD dwSetting;
        bool fShown;
    };
    const WORD wSavedSetting = g_appDisplaySettings.wHorizontalScrollBar;
    // The rows work on one bar in this order: shown, hidden, then shown again from the hidden
    // state.
    for (const ROW& row : {ROW{TRUE, 1, true}, ROW{TRUE, 0, false}, ROW{TRUE, 1, true}}) {
        SetWindowWord(hHorz, kFrmHBarWordShown, row.fWants ? 1 : 0);
        g_appDisplaySettings.wHorizontalScrollBar = static_cast<WORD>(row.dwSetting);
        CmdSetVisibilityState(TRUE, row.dwSetting, 1);
        // The style bit is read because IsWindowVisible would also depend on the windows above the
        // bar.
        EXPECT_EQ((GetWindowLongA(hHorz, GWL_STYLE) & WS_VISIBLE) != 0, row.fShown);
        EXPECT_EQ(g_vwVisibility.dwHorzBar, row.dwSetting);
    }
    g_appDisplaySettings.wHorizontalScrollBar = wSavedSetting;
    // Taken out of the record first, so that the record does not name a destroyed window when the
    // stage is taken down.
    info.hBar = nullptr;
    DestroyWindow(hHorz);
}

TEST(PaneBrowseButtons, TheNavigationStateShowsItsButtons)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "PaneBrowseButton";
    RegisterClassA(&wc);
    HWND hParent = CreateWindowExA(0, "PaneBrowseButton", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                   nullptr, nullptr);
    HWND ah[5];
    for (HWND& h : ah)
        h = CreateWindowExA(0, "PaneBrowseButton", "", WS_CHILD, 0, 0, 5, 5, hParent, nullptr, nullptr, nullptr);
    struct ROW {
        int nState;
        BOOL fBar;
        const char* shown;   // one character per button
    };
    // State 1 shows the last three buttons if there is a bar and none without one, state 2 shows
    // all five, state 0 the first two. The windows carry over from row to row, so a call must hide
    // as well as show: the second row has to hide the three from the first.
    for (const ROW& row : {ROW{1, TRUE, "..###"}, ROW{1, FALSE, "....."}, ROW{2, FALSE, "#####"}, ROW{0, TRUE, "##..."}}) {
        SCOPED_TRACE(row.shown);
        VwShowBrowseButtons(ah, row.nState, row.fBar);
        std::string s;
        // The parent is never shown, so IsWindowVisible would be false for each button; the style
        // bit tells what was set.
        for (HWND h : ah)
            s += (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0 ? '#' : '.';
        EXPECT_EQ(s, row.shown);
    }
    DestroyWindow(hParent);
}

} // namespace

namespace {

TEST_F(PaneChromeTest, ABrowseButtonsTipShowsWhileTheCursorStaysOnIt)
{
    ShowWindow(m_hFrame, SW_SHOW);
    HWND hButton = CreateWindowExA(0, kChromeClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 16, 16, m_hFrame, nullptr,
                                   nullptr, nullptr);
    g_iVwBrowseRow = 5;   // comments
    EXPECT_EQ(VwBrowseTipText(2), 2525u);
    RECT rc{};
    ASSERT_TRUE(GetWindowRect(hButton, &rc));
    // Two pixels inside the button, as the later check compares the cursor with the button's
    // rectangle.
    SetCursorPos(rc.left + 2, rc.top + 2);
    VwBrowseHoverStart(hButton, 2);
    EXPECT_TRUE(WmtIsPromptDisplayed(hButton));
    // Called directly in place of waiting for the timer.
    VwBrowseHoverCheck(hButton);
    EXPECT_TRUE(WmtIsPromptDisplayed(hButton)) << "the cursor is still there";
    SetCursorPos(rc.right + 50, rc.bottom + 50);
    VwBrowseHoverCheck(hButton);
    EXPECT_FALSE(WmtIsPromptDisplayed(hButton));
    // Killing a timer that no longer exists fails, so FALSE shows that the check had already
    // stopped it.
    EXPECT_FALSE(WtimKillTimer(hButton, kVwBrowseTipTimer)) << "the timer was stopped";
    DWORD dwFlags = 0;
    EXPECT_EQ(VwControlHelpQuery(2525, &dwFlags), 2525u);
    EXPECT_EQ(dwFlags, 32u);
}

} // namespace

namespace {

// Set for each row before the step; the hook hands it back as the result of the move.
int g_nChromeMoveAnswer = 0;
int ChromeTakeAnswering(CQMToken* pToken)
{
    g_chromeTokens.push_back(DocTestTokenText(pToken));
    return g_nChromeMoveAnswer;
}

// A step between tables reads the table position first and, once the move succeeded, puts it
// back into the table selection state; other rows, a failed move and a start outside a table
// restore nothing.
TEST_F(PaneChromeTest, ATableStepKeepsTheTablePosition)
{
    TestSetTokenHook(ChromeTakeAnswering);
    struct ROW {
        const char* name;
        int iRow;
        BOOL fInTable;
        int nAnswer;              // what the move answers
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"next table from a table", 2, TRUE, 0, {"TblPositionRestore 1234"}},
        {"a move that fails", 2, TRUE, -96, {}},
        {"from outside a table", 2, FALSE, 0, {}},
        {"the page row", 0, TRUE, 0, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_iVwBrowseRow = row.iRow;
        // Scripts whether the start is in a table and the position read there; 1234 must come back
        // in the restore call.
        g_tblPositionSeams = TBLPOSITIONSEAMS{row.fInTable, 1234};
        g_nChromeMoveAnswer = row.nAnswer;
        g_chromeTokens.clear();
        EngSeamCallsClear();
        EXPECT_EQ(VwBrowseStep(TRUE), row.nAnswer);
        EXPECT_EQ(g_chromeTokens.back(), row.iRow == 2 ? "0x036B" : "0x0038");
        std::vector<std::string> calls;
        // Other seam calls may stand in the log, so the restores are picked out by name and
        // written with their value for comparison.
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == "TblPositionRestore")
                calls.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        EXPECT_EQ(calls, row.calls);
    }
    g_tblPositionSeams = TBLPOSITIONSEAMS{};
    g_nChromeMoveAnswer = 0;
}

} // namespace
