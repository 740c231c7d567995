// mouse_test.cpp: the document window's mouse input on a real headless window: mouse messages
// and injected input over a scripted hit list (the position query 0x4105), every command token
// recorded with its cells, the driven clock for double clicks and timer 9.
#include "bars/controls/autoscroll.h"
#include "support/gfxeditmode.h"
#include "bars/featprev/featprev.h"
#include "dialogs/21/dlgseams.h"
#include "docwnd/mousefixture.h"
#include "graphics/boxdrag.h"
#include "docwnd/balloons.h"
#include "docwnd/boxhit.h"
#include "docwnd/clickandtype.h"
#include "docwnd/linkhooks.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "engine/enginetest.h"
#include "engine/enghooks.h"
#include "frame/partwindow.h"
#include "support/barstatewatch.h"
#include "frame/docwndseams.h"
#include "docwnd/guidestate.h"
#include "format/fmtstate.h"
#include "frame/dragtip.h"
#include "frame/ruler/guidefeedback.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "platform/maker/wmt/wmt.h"
#include "platform/maker/wres/wres.h"
#include "support/tblrange.h"
#include "tables/calc/calcrec.h"
#include "tables/cellcb.h"
#include "tables/recalc.h"
#include "tables/ui/xcmds.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace {

TEST_F(MouseTest, DoubleClickRuleUsesTheWholeMetricOnEachSide)
{
    const HWND hOther = m_hGroup;
    const struct {
        const char* name;
        HWND hWnd;
        LONG dx, dy;
        DWORD dt;
        bool fDouble;
    } rows[] = {
        {"3 right", nullptr, 3, 0, 100, true},
        {"4 right: the right edge lies outside", nullptr, 4, 0, 100, false},
        {"4 left: the left edge lies inside", nullptr, -4, 0, 100, true},
        {"4 below", nullptr, 0, 4, 100, false},
        {"4 above", nullptr, 0, -4, 100, true},
        {"at the double-click time", nullptr, 0, 0, 500, true},
        {"past the double-click time", nullptr, 0, 0, 501, false},
        {"another window", hOther, 0, 0, 10, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        (void)VwIsDoubleClick(m_hWnd, 100, 100, 1000);
        EXPECT_EQ(VwIsDoubleClick(row.hWnd != nullptr ? row.hWnd : m_hWnd, 100 + row.dx, 100 + row.dy, 1000 + row.dt),
                  row.fDouble);
    }
    // Every press becomes the last one, whatever the answer.
    (void)VwIsDoubleClick(hOther, 10, 10, 5000);
    EXPECT_TRUE(VwIsDoubleClick(hOther, 12, 12, 5100));
}

TEST_F(MouseTest, QuickClicksSelectWordSentenceParagraphThenNothing)
{
    PlatClockDrive(100000);
    g_mouseHits = {{kHitText, 7, 9}};
    const std::string cells = Cells(50, 40);
    const std::vector<std::vector<std::string>> expected = {
        {"0x0180 " + cells + " 7 9"},
        {"0x0180 " + cells, "0x0003 2 " + cells},
        {"0x0180 " + cells, "0x0003 4"},
        {"0x0180 " + cells, "0x0003 8"},
        {},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        g_eng.doc.wSelection = 0;
        InjectClick(50, 40);
        EXPECT_EQ(Tokens(), expected[i]);
        EXPECT_EQ(g_vwMouse.clickCount, LONG(i + 1));
        PlatClockAdvance(100);
    }
    // A press that fails the rule starts again at 1.
    PlatClockAdvance(600);
    InjectClick(50, 40);
    EXPECT_EQ(g_vwMouse.clickCount, 1);
}

TEST_F(MouseTest, TripleClickInTheMarginSelectsTheDocumentUnlessOldStyle)
{
    g_mouseHits = {{kHitLeftMargin, 0, 0}};
    for (BOOL fOld : {FALSE, TRUE}) {
        SCOPED_TRACE(fOld);
        g_fAppQm9Selection = fOld;
        PrimeRepeatClick(5, 5, 2);
        Down(5, 5);
        Up(5, 5);
        const std::vector<std::string> tokens = Tokens();
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens.back(), fOld ? "0x0003 4" : "0x8138");
    }
}

TEST_F(MouseTest, DragStartsASelectionOnlyPastFourBySix)
{
    g_mouseHits = {{kHitText, 1, 2}};
    Down(100, 100);
    (void)Tokens();
    Move(104, 106);
    EXPECT_EQ(Tokens(), std::vector<std::string>{});
    EXPECT_EQ(GetCapture(), nullptr);
    for (auto [dx, dy] : {std::pair{5, 0}, std::pair{0, 7}}) {
        SCOPED_TRACE(dx);
        g_eng.doc.wSelection = 0;
        ReleaseCapture();
        g_vwMouse.buttonFlags = kVwBtnLeft;
        Move(100 + dx, 100 + dy);
        EXPECT_EQ(Tokens(), (std::vector<std::string>{"0x0180 " + Cells(100, 100), "0x0003 1 " + Cells(100, 100),
                                                      "0x0180 " + Cells(100 + dx, 100 + dy)}));
        EXPECT_EQ(GetCapture(), m_hWnd);
        EXPECT_NE(g_vwMouse.buttonFlags & kVwBtnCaptured, 0);
    }
    // The release ends the drag: capture released, the cursor refreshed.
    Up(105, 100);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
}

// The mouse holds a drag from the move that starts the selection to the release, not for a
// press that has not moved: a move command sent meanwhile keeps the selection being made.
TEST_F(MouseTest, ADragRunsFromTheSelectionsFirstMoveToTheRelease)
{
    g_mouseHits = {{kHitText, 1, 2}};
    EXPECT_FALSE(VwDragging());
    Down(100, 100);
    EXPECT_FALSE(VwDragging()) << "a press alone";
    Move(102, 103);
    EXPECT_FALSE(VwDragging()) << "within the drag threshold";
    Move(110, 100);
    EXPECT_TRUE(VwDragging()) << "the selection is being dragged out";
    Up(110, 100);
    EXPECT_FALSE(VwDragging()) << "the release ends it";
}

TEST_F(MouseTest, SelectAtSendsTheModeThePointOrTheTableMode)
{
    (void)FrmSelectAt(kFrmSelWord, kFrmNoPoint, FALSE);
    (void)FrmSelectAt(kFrmSelChar, VwPackPoint(20, 30), FALSE);
    (void)FrmSelectAt(kFrmSelTableCell, VwPackPoint(20, 30), TRUE);
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"0x0003 2", "0x0003 1 " + Cells(20, 30), "0x02F8 4"}));
    g_dwAppMode = 0x01;   // a macro plays: moves send nothing
    VwMoveToPoint(VwPackPoint(20, 30), false);
    EXPECT_EQ(Tokens(), std::vector<std::string>{});
    EXPECT_EQ(g_eng.cUpdateDefer, 0) << "the deferral level is closed again";
}

TEST_F(MouseTest, PressDecisionsOfTheHitList)
{
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        UINT uKeys;
        WORD wSelection;
        std::vector<std::string> tokens;   // "P" stands for the press point's cells
        WORD wDragKind;
        bool fSelectionDrag;
    } rows[] = {
        {"text", {{kHitText, 3, 4}}, MK_LBUTTON, 0, {"0x0180 P 3 4"}, 0, false},
        {"inside the selection arms its drag", {{kHitInSelection, 0, 1}}, MK_LBUTTON, 1, {}, 0, true},
        {"Shift inside the selection extends it", {{kHitInSelection, 0, 1}}, MK_LBUTTON | MK_SHIFT, 1, {"0x0180 P"},
         0, false},
        {"Shift with no selection starts one", {}, MK_LBUTTON | MK_SHIFT, 0, {"0x0003 1 P", "0x0180 P"}, 0, false},
        {"left margin zone selects the sentence", {{kHitLeftMargin, 0, 0}}, MK_LBUTTON, 0, {"0x0180 0 Y", "0x0003 4"},
         0, false},
        {"row arrow selects the cell", {{kHitCellEdge, 0, 0x01}}, MK_LBUTTON, 0, {"0x0180 P", "0x02F8 4"}, 0, false},
        {"outline paragraph", {{kHitOutlineIcon, 2, 8}}, MK_LBUTTON, 0, {"0x0180 P", "0x0262"}, 0, false},
        {"outline family", {{kHitOutlineIcon, 2, 0x20}}, MK_LBUTTON, 0, {"0x0180 P", "0x0264"}, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        g_mouseHits = row.hits;
        g_eng.doc.wSelection = row.wSelection;
        Down(60, 70, row.uKeys);
        std::vector<std::string> expected;
        LONG x = 0;
        LONG y = 0;
        ASSERT_TRUE(VwPointCells(VwPackPoint(60, 70), &x, &y));
        for (std::string s : row.tokens) {
            if (const size_t i = s.find('P'); i != std::string::npos)
                s.replace(i, 1, std::to_string(x) + " " + std::to_string(y));
            if (const size_t i = s.find('Y'); i != std::string::npos)
                s.replace(i, 1, std::to_string(y));
            expected.push_back(s);
        }
        EXPECT_EQ(Tokens(), expected);
        EXPECT_EQ(g_vwMouse.dragKind, row.wDragKind);
        EXPECT_EQ(g_vwMouse.selectionDragArmed, row.fSelectionDrag);
        Up(60, 70);
        (void)Tokens();
    }
}

// A press judges click and type at its own point. The pointer rested over white space, where
// the last move computed a placement (two returns and a centring); a press that lands on text
// with no move between drops it, so that the release fills nothing at the insertion point. A
// press where the pointer rests keeps what the move computed there; with the shadow cursor off
// no placement is kept for another point either.
TEST_F(MouseTest, APressJudgesClickAndTypeAtItsOwnPoint)
{
    const struct {
        const char* name;
        DWORD dwShadow;
        POINT ptRest;    // where the pointer moved last
        bool fKept;
    } rows[] = {
        {"a press on text after a rest over white space", kVwShadowActive | 0x02u, {200, 300}, false},
        {"the same with the shadow cursor off", 0x02u, {200, 300}, false},
        {"a press where the pointer rests", kVwShadowActive | 0x02u, {60, 70}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        VwClickAndTypeReset();
        g_vwShadow = VWSHADOWSTATE{};
        g_vwShadow.dwState = row.dwShadow;
        g_mouseHits = {{kHitText, 3, 4}};
        Move(int(row.ptRest.x), int(row.ptRest.y), 0);
        // What the move over white space computed.
        g_vwCt.cReturns = 2;
        g_vwCt.dwSavedState = kVwCtCentre | kVwCtBelow;
        g_vwCt.fPending = TRUE;
        g_vwCursor.dwClickTypeState = kVwCtCentre | kVwCtBelow;
        (void)Tokens();
        Down(60, 70);
        const bool fPending = g_vwCt.fPending != FALSE;
        const DWORD dwState = g_vwCursor.dwClickTypeState;
        g_vwShadow = VWSHADOWSTATE{};
        VwClickAndTypeReset();
        g_vwCursor.dwClickTypeState = 0;
        EXPECT_EQ(fPending, row.fKept);
        EXPECT_EQ((dwState & (kVwCtKinds | kVwCtVerticalKinds)) != 0, row.fKept);
        LONG x = 0;
        LONG y = 0;
        ASSERT_TRUE(VwPointCells(VwPackPoint(60, 70), &x, &y));
        const std::vector<std::string> tokens = Tokens();
        EXPECT_NE(std::find(tokens.begin(), tokens.end(),
                            "0x0180 " + std::to_string(x) + " " + std::to_string(y) + " 3 4"),
                  tokens.end()) << "the press still puts the insertion point on the text";
        Up(60, 70);
        (void)Tokens();
    }
}

TEST_F(MouseTest, DragKindsOfGuidelineAndBorderHits)
{
    const struct {
        WORD wKey;
        LONG lSecond;
        WORD wKind;
    } rows[] = {
        {kHitCellEdge, 0x10, 0x0001}, {kHitCellEdge, 0x50, 0x0001}, {kHitCellEdge, 0x40, 0x0400},
        {kHitCellEdge, 0x01, 0},      {kHitLeftMargin, 3, 0x0002},  {kHitLeftMargin, 0, 0},
        {kHitRightMargin, 1, 0x0004}, {kHitRightMargin, 0, 0},      {kHitAboveMargin, 1, 0x0008},
        {kHitBelowMargin, 1, 0x0010}, {kHitColumnGuide, 0, 0x0020}, {kHitColumnGuide, 1, 0x0040},
        {kHitColumnGuide, 2, 0x0080}, {kHitHeaderGuide, 0, 0x0100}, {kHitFooterGuide, 0, 0x0200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wKey * 1000 + row.lSecond);
        EXPECT_EQ(VwDragKindOfHit(row.wKey, row.lSecond), row.wKind);
    }
}

// A press on a horizontal guideline takes the page the hit test found under it; a header or
// footer guideline also its place (G2, from the top of the page stack) and its areas' separation
// from the body (G1). Without a page recorded the state stays as it was.
TEST_F(MouseTest, AGuidelinePressTakesThePageUnderIt)
{
    const struct {
        const char* name;
        WORD wKind;
        LONG lHitPageHeight;
        LONG lPageTop, lPageHeight, lGuide1, lGuide2, lBound;
    } rows[] = {
        {"bottom margin on the second page", kVwDragBottomMargin, 13200, 13500, 13200, 11, 22, 0},
        {"header: its line, separation and bound", kVwDragHeader, 13200, 13500, 13200, 200, 13500 + 1900, 13500 + 11300},
        {"footer: its line, separation and bound", kVwDragFooter, 13200, 13500, 13200, 200, 13500 + 11300, 13500 + 1900},
        {"no page recorded: nothing taken", kVwDragTopMargin, 0, 1, 2, 11, 22, 33},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwGuideState = VWGUIDESTATE{0, 0, /*G1*/ 11, /*G2*/ 22, 0, /*page*/ 2};
        g_vwGuideState.lPageTop = 1;
        g_vwGuideState.lGuideBound = 33;
        g_vwHit = VWHITSTATE{};
        g_vwHit.lPageTop = 13500;
        g_vwHit.lPageHeight = row.lHitPageHeight;
        g_vwHit.lGuideGap = 200;
        // The hit test's header guideline is the body's top with the body's bottom as its limit;
        // the footer's the other way round.
        g_vwHit.lGuidePos = row.wKind == kVwDragHeader ? 1900 : 11300;
        g_vwHit.lGuideLimit = row.wKind == kVwDragHeader ? 11300 : 1900;
        VwTakePageGuides(row.wKind);
        EXPECT_EQ(g_vwGuideState.lPageTop, row.lPageTop);
        EXPECT_EQ(g_vwGuideState.lPageHeight, row.lPageHeight);
        EXPECT_EQ(g_vwGuideState.lGuide1, row.lGuide1);
        EXPECT_EQ(g_vwGuideState.lGuide2, row.lGuide2);
        EXPECT_EQ(g_vwGuideState.lGuideBound, row.lBound);
    }
    g_vwGuideState = VWGUIDESTATE{};
    g_vwHit = VWHITSTATE{};
}

TEST_F(MouseTest, AGuidelinePressArmsAndItsSentMoveStartsTheDrag)
{
    // The horizontal guidelines are the page's own; the vertical ones move the margins at the
    // insertion point, made for the drag in this window without a ruler. A gutter is the gap
    // between two text columns, which this page has none of: its drag ends again at once, tip
    // and capture with it.
    const struct {
        const char* name;
        MOUSEHIT hit;
        WORD wKind;
        bool fStarts;
    } rows[] = {
        {"left margin", {kHitLeftMargin, 900, 1}, kVwDragLeftMargin, true},
        {"top margin: a horizontal line", {kHitAboveMargin, 0, 1}, kVwDragTopMargin, true},
        {"column left edge: the current left edge", {kHitColumnGuide, 0, 0}, kVwDragColumnLeft, true},
        {"gutter, without text columns", {kHitColumnGuide, 0, 2}, kVwDragGutter, false},
        {"row border", {kHitCellEdge, 0, 0x40}, kVwDragRowBorder, true},
    };
    // The row border's block, as the window's guideline state holds it for the page.
    g_vwGuideState = VWGUIDESTATE{/*R*/ 3000, /*H*/ 600, 0, 0, 0, /*page*/ 13200};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        ReleaseCapture();
        g_mouseHits = {row.hit};
        Down(30, 30);
        // The press sent the move itself, which started the drag and its feedback.
        EXPECT_EQ(g_vwMouse.dragKind & 0x07FF, row.wKind);
        EXPECT_EQ((g_vwMouse.buttonFlags & kVwBtnGuideDrag) != 0, row.fStarts);
        EXPECT_EQ(GetCapture() == m_hWnd, row.fStarts);
        EXPECT_EQ(FrmGuideFeedbackWindow() == m_hWnd, row.fStarts);
        EXPECT_EQ(FrmRulerDragActive() != FALSE, row.fStarts);
        if (!row.fStarts) {
            EXPECT_EQ(FrmDragTipHandle(), nullptr) << "the tip goes with the drag";
        }
        EXPECT_FALSE(g_vwMouse.guideDragArmed);
        Up(30, 30);
        EXPECT_FALSE(FrmRulerDragActive()) << "the release ends the drag";
        EXPECT_EQ(FrmGuideFeedbackWindow(), nullptr);
        (void)Tokens();
    }
    g_vwGuideState = VWGUIDESTATE{};
}

// A released row border drag paints the window again whole (the rows below the dragged one move
// with it); a top margin guideline leaves the painting to the display update.
TEST_F(MouseTest, AReleasedRowBorderDragPaintsTheWholeWindowAgain)
{
    g_vwGuideState = VWGUIDESTATE{/*R*/ 3000, /*H*/ 600, 0, 0, 0, /*page*/ 13200};
    RECT rcClient{};
    ASSERT_TRUE(GetClientRect(m_hWnd, &rcClient));
    for (const auto& [name, hit, fWhole] :
         {std::tuple{"row border", MOUSEHIT{kHitCellEdge, 0, 0x40}, true},
          std::tuple{"top margin", MOUSEHIT{kHitAboveMargin, 0, 1}, false}}) {
        SCOPED_TRACE(name);
        VwMouseReset();
        ReleaseCapture();
        g_mouseHits = {hit};
        Down(30, 30);
        ASSERT_NE(g_vwMouse.buttonFlags & kVwBtnGuideDrag, 0);
        Move(30, 60);
        ValidateRect(m_hWnd, nullptr);
        Up(30, 60);
        RECT rc{};
        const bool fInvalid = GetUpdateRect(m_hWnd, &rc, FALSE) != FALSE;
        EXPECT_EQ(fInvalid && EqualRect(&rc, &rcClient) != FALSE, fWhole);
        ValidateRect(m_hWnd, nullptr);
        (void)Tokens();
    }
    g_vwGuideState = VWGUIDESTATE{};
}

TEST_F(MouseTest, AGuidelineDraggedPastTheWindowScrollsTheViewTowardIt)
{
    RECT rc{};
    ASSERT_TRUE(GetClientRect(m_hWnd, &rc));
    const struct {
        const char* name;
        int y;
        bool fScrolls;
    } rows[] = {
        {"inside the window", int(rc.bottom) / 2, false},
        {"below the window", int(rc.bottom) + 20, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        ReleaseCapture();
        g_mouseHits = {{kHitAboveMargin, 0, 1}};
        Down(30, 30);
        ASSERT_NE(g_vwMouse.buttonFlags & kVwBtnGuideDrag, 0);
        const LONG lTop = m_pView->lTopPos;
        Move(30, row.y);
        EXPECT_EQ(m_pView->lTopPos > lTop, row.fScrolls);
        Up(30, 30);
        (void)Tokens();
        MSG msg{};
        while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
    }
}

TEST_F(MouseTest, GuideDragNeedsScrollAcrossItsGuidelineOnly)
{
    RECT rc{};
    ASSERT_TRUE(GetClientRect(m_hWnd, &rc));
    const struct {
        const char* name;
        WORD wKind;
        LONG x, y;   // window pixels
        bool fNeeds;
    } rows[] = {
        {"top margin below the window", kVwDragTopMargin, 10, rc.bottom + 5, true},
        {"top margin above it", kVwDragTopMargin, 10, -5, true},
        {"top margin right of it", kVwDragTopMargin, rc.right + 5, 10, false},
        {"left margin right of it", kVwDragLeftMargin, rc.right + 5, 10, true},
        {"left margin below it", kVwDragLeftMargin, 10, rc.bottom + 5, false},
        {"a row border inside", kVwDragRowBorder, 10, 10, false},
        {"no drag", 0, 10, rc.bottom + 5, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwMouse.dragKind = row.wKind;
        LONG gx = 0;
        LONG gy = 0;
        VwPointToGuidePos(VwPackPoint(int(row.x), int(row.y)), &gx, &gy);
        EXPECT_EQ(VwGuideDragNeedsScroll(m_hWnd, gx, gy), row.fNeeds);
    }
    g_vwMouse = VWMOUSESTATE{};
}

TEST_F(MouseTest, HoverCursorKinds)
{
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        BYTE bQuickFormat;
        WORD wTools;
        int nKind;
    } rows[] = {
        {"plain text", {{kHitText, 0, 0}}, 0, 0, 0},
        {"selection handle", {{kHitStartHandle, 0, 0}, {kHitInSelection, 0, 1}}, 0, 0, 5},
        {"object icon", {{0x09D4, 0, 0}}, 0, 0, 1},
        {"outline icon", {{kHitOutlineIcon, 0, 8}}, 0, 0, 3},
        {"vertical border", {{kHitCellEdge, 0, 0x10}}, 0, 0, 16},
        {"horizontal border", {{kHitCellEdge, 0, 0x40}}, 0, 0, 7},
        {"left guideline", {{kHitLeftMargin, 0, 1}}, 0, 0, 16},
        {"gutter", {{kHitColumnGuide, 0, 2}}, 0, 0, 8},
        {"top guideline", {{kHitAboveMargin, 0, 1}}, 0, 0, 7},
        {"header guideline", {{kHitHeaderGuide, 0, 0}}, 0, 0, 7},
        {"row arrow", {{kHitCellEdge, 0, 0x01}}, 0, 0, 4},
        {"column arrow", {{kHitCellEdge, 0, 0x04}}, 0, 0, 14},
        {"edge kind 0x20", {{kHitCellEdge, 0, 0x20}}, 0, 0, 2},
        {"margin zone", {{kHitLeftMargin, 0, 0}}, 0, 0, 5},
        {"hyperlink", {{0x34D4, 0, 0}}, 0, 0, 22},
        {"over the selection", {{kHitInSelection, 0, 1}}, 0, 0, 1},
        {"QuickFormat mode 1", {{kHitText, 0, 0}}, 1, 0, 18},
        {"QuickFormat mode 2", {{kHitText, 0, 0}}, 2, 0, 17},
        {"QuickFormat mode 4 outside tables", {{kHitText, 0, 0}}, 4, 0, 0},
        {"QuickFormat mode 4 in a table", {{kHitCell, 1, 1}}, 4, 0, 17},
        {"QuickFormat mode 6 away from boxes", {{kHitText, 0, 0}}, 6, 0, 0},
        {"table tool with no table", {{kHitText, 0, 0}}, 0, 0x02, 1},
        {"join tool", {{kHitCell, 1, 1}}, 0, 0x02, 23},
        {"split row tool", {{kHitCell, 1, 1}}, 0, 0x04, 24},
        {"split column tool", {{kHitCell, 1, 1}}, 0, 0x08, 25},
        {"rows and columns tool", {{kHitCell, 1, 1}}, 0, 0x10, 26},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_mouseHits = row.hits;
        g_vwQf.dwMode = row.bQuickFormat;
        g_bTblTools = BYTE(row.wTools);
        const CVwHitList hits(VwPackPoint(10, 10));
        EXPECT_EQ(VwHoverCursorKind(hits, 0), row.nKind);
    }
    g_mouseHits = {{kHitText, 0, 0}};
    g_vwQf.dwMode = 0;
    g_bTblTools = kTblToolPointMode;   // the formula pointing mode
    const CVwHitList hits(VwPackPoint(10, 10));
    EXPECT_EQ(VwHoverCursorKind(hits, 0), 6) << "the formula pointing mode";
    g_bTblTools = BYTE(0);
}

TEST_F(MouseTest, TheFirstCellBorderRecordGivesTheBorderUnderThePointer)
{
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        BYTE bQuickFormat;
        bool fBorder;
        LONG lMask;
        SHORT sRow, sColumn, sTable;   // the hover memory afterwards (-1 untouched)
        int nKind;                     // the pointer's shape there
    } rows[] = {
        {"no table", {{kHitText, 0, 0}}, 0, false, 0, -1, -1, -1, 0},
        {"a vertical border", {{kHitTable, 2, 0}, {kHitCell, 4, 1}, {kHitCellEdge, 0, 0x10}}, 0, true, 0x10, 4, 1, 2, 16},
        {"only the first border record counts",
         {{kHitCellEdge, 0, 0x10}, {kHitCellEdge, 0, 0x40}}, 0, true, 0x10, -1, -1, -1, 16},
        {"a border record without borders ends the scan",
         {{kHitCellEdge, 0, 0}, {kHitCell, 4, 1}, {kHitCellEdge, 0, 0x40}}, 0, false, 0, -1, -1, -1, 0},
        {"inside a cell, no border", {{kHitTable, 2, 0}, {kHitCell, 5, 3}}, 0, false, 0, 5, 3, 2, 0},
        {"QuickFormat shows no border", {{kHitTable, 2, 0}, {kHitCell, 4, 1}, {kHitCellEdge, 0, 0x10}}, 1, false, 0,
         -1, -1, -1, 18},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_mouseHits = row.hits;
        g_vwQf.dwMode = row.bQuickFormat;
        g_vwMouse.hoverRow = g_vwMouse.hoverColumn = g_vwMouse.hoverTable = -1;
        const CVwHitList hits(VwPackPoint(10, 10));
        LONG lMask = -1;
        EXPECT_EQ(VwHitTableBorder(hits, &lMask), row.fBorder);
        EXPECT_EQ(lMask, row.lMask);
        EXPECT_EQ(g_vwMouse.hoverRow, row.sRow);
        EXPECT_EQ(g_vwMouse.hoverColumn, row.sColumn);
        EXPECT_EQ(g_vwMouse.hoverTable, row.sTable);
        EXPECT_EQ(VwHoverCursorKind(hits, 0), row.nKind);
    }
    g_vwQf.dwMode = 0;
}

TEST_F(MouseTest, QuickFormatOverABoxInTheSelectedCellsShowsTheTextCursor)
{
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        WORD wSelection;
        int nKind;
    } rows[] = {
        {"away from boxes", {{kHitText, 0, 0}}, 0, 0},
        {"over a box", {{0x00DF, 3, 0}, {kHitText, 0, 0}}, 0, 17},
        {"over a box in the selected cells", {{0x00DF, 3, 0}, {kHitCellEdge, 1, 0}}, kEngSelCellKind, 0},
        {"over a box while other cells are selected", {{0x00DF, 3, 0}, {kHitText, 0, 0}}, kEngSelCellKind, 17},
    };
    g_vwQf.dwMode = 6;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_mouseHits = row.hits;
        g_eng.doc.wSelection = row.wSelection;
        const CVwHitList hits(VwPackPoint(10, 10));
        EXPECT_EQ(VwHoverCursorKind(hits, 0), row.nKind);
    }
    g_vwQf.dwMode = 0;
    g_eng.doc.wSelection = 0;
}

TEST_F(MouseTest, MovesDoNothingWhileSuspendedAndShowArrowInAnotherWindow)
{
    g_mouseHits = {{kHitText, 0, 0}};
    g_vwMouse.buttonFlags = kVwBtnLeft;
    g_vwMouse.suspended = true;
    Move(200, 200);
    EXPECT_EQ(Tokens(), std::vector<std::string>{});
    EXPECT_EQ(GetCapture(), nullptr);
    g_vwMouse.suspended = false;
    g_vwWnd.hCurWnd = m_hGroup;
    Move(200, 200);
    EXPECT_EQ(Tokens(), std::vector<std::string>{});
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, 1), 1U);
}

TEST_F(MouseTest, ScreenEdgePushesTheDragPointOn)
{
    InputSetScreenSize(1280, 1024);
    const struct {
        const char* name;
        POINT pt;
        LONG lRatio;
        POINT expected;
    } rows[] = {
        {"bottom row", {300, 1023}, 1, {300, 1033}},
        {"top row", {300, 0}, 1, {300, -10}},
        {"left edge, ratio 8", {1, 300}, 8, {-24, 300}},
        {"right column, ratio 0 counts as 1", {1279, 300}, 0, {1479, 300}},
        {"inside", {500, 500}, 1, {500, 500}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT pt = VwPushPastScreenEdge(row.pt, row.lRatio);
        EXPECT_EQ(pt.x, row.expected.x);
        EXPECT_EQ(pt.y, row.expected.y);
    }
}

TEST_F(MouseTest, PressSpecialCases)
{
    // A left press during a right-button gesture only ends that gesture.
    g_vwMouse.buttonFlags = kVwBtnRight;
    Down(10, 10);
    EXPECT_EQ(Calls("PrfPointerMoved"), std::vector<std::string>{"PrfPointerMoved 0"}) << "the right release ran";
    EXPECT_EQ(g_vwMouse.buttonFlags, 0) << "the gesture ended and the press was not taken";
    // While a macro plays the press shows kind 2 and does nothing.
    VwMouseReset();
    g_mouseHits = {{kHitText, 1, 1}};
    g_dwAppMode = 0x01;
    Down(10, 10);
    EXPECT_EQ(Tokens(), std::vector<std::string>{});
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, 2), 1U);
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
    g_dwAppMode = 0;
    // A text drag whose release was lost is cancelled before anything else.
    g_vwMouse.buttonFlags = kVwBtnTextDrag;
    Down(10, 10);
    const std::vector<std::string> tokens = Tokens();
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.front(), "0x0016 2");
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnTextDrag, 0);
}

TEST_F(MouseTest, APressTakesTheWindowsPromptAway)
{
    // A prompt the window shows (the ruler's help balloon is one) stays until the user answers
    // it; a press in the text is such an answer, whatever the press then does.
    VWPROMPT prompt{0, RECT{10, 10, 30, 30}, "Help", 0, 0};
    ASSERT_EQ(VwShowPrompt(m_hWnd, &prompt, 0, 0), 1);
    ASSERT_TRUE(WmtIsPromptDisplayed(m_hWnd));
    g_mouseHits = {{kHitText, 1, 1}};
    Down(40, 40);
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr));
    Up(40, 40);
    // A press that only ends a right-button gesture leaves it.
    ASSERT_EQ(VwShowPrompt(m_hWnd, &prompt, 0, 0), 1);
    g_vwMouse.buttonFlags = kVwBtnRight;
    Down(10, 10);
    EXPECT_TRUE(WmtIsPromptDisplayed(m_hWnd));
    VwShowPrompt(m_hWnd, nullptr, kVwPromptRemove, 0);
}

TEST_F(MouseTest, BoxHyperlinkFollowsTheLinkAndEndsTheDoubleClick)
{
    g_fAppHypertextKeys = 1;
    g_mouseHits = {{0x00DF, 3, 0x02}};
    Down(10, 10);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x81FB"});
    EXPECT_EQ(g_vwMouse.clickCount, 0);
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnLeft, 0);
    // Without the link the box is selected.
    g_mouseHits = {{0x00DF, 3, 0}};
    Down(200, 200);
    EXPECT_EQ(g_gfxSel.bState, 1);
    EXPECT_EQ(g_gfxSel.lSelectedNumber, 3);
    EXPECT_EQ(g_gfxSel.hSelectedDoc, g_eng.hDocCurrent);
    Up(200, 200);
    (void)Tokens();
    // A click on the text beside it leaves the box.
    g_mouseHits = {{kHitText, 1, 2}};
    Down(300, 300);
    EXPECT_EQ(g_gfxSel.bState, 0);
    EXPECT_EQ(g_gfxSel.lSelectedNumber, 0);
    Up(300, 300);
}

// What the hyperlink code above the window was asked, through its hooks.
struct LINKASKED {
    std::vector<std::array<LONG, 4>> tips;   // the records whose tips were asked for, with their line
    int cGone = 0;
    std::vector<BOOL> clicks;                // fStepOverEnd of each click test
    int nClickAnswer = 1;
};
LINKASKED g_linkAsked;

// Over a text link the window asks for the tip of the first link record under the pointer, with
// the record's cells; over no link it says the pointer left the links.
TEST_F(MouseTest, HoveringALinkAsksForItsTipAndLeavingItSaysSo)
{
    const VWLINKHOOKS saved = g_vwLinkHooks;
    g_linkAsked = LINKASKED{};
    g_vwLinkHooks.pfnTextLinkTip = [](HWND, int, int, const TOKENPARAM* p, LONG iLine) {
        g_linkAsked.tips.push_back({p[0].GetValue(), p[1].GetValue(), p[2].GetValue(), iLine});
        return 1;
    };
    g_vwLinkHooks.pfnLinkTipGone = [] { ++g_linkAsked.cGone; };
    g_mouseHits = {{0x34D4, 40, 3}, {0x34D4, 12, 1}, {kHitText, 6, 1}};
    Move(10, 10, 0);
    EXPECT_EQ(g_linkAsked.tips, (std::vector<std::array<LONG, 4>>{{0x34D4, 40, 3, 6}}))
        << "the first link only, with the line of the text record";
    EXPECT_EQ(g_linkAsked.cGone, 0);
    g_mouseHits = {{kHitText, 1, 1}};
    Move(30, 10, 0);
    EXPECT_EQ(g_linkAsked.tips.size(), 1u);
    EXPECT_EQ(g_linkAsked.cGone, 1);
    // A box that carries a link (flag 0x02) asks for the box's tip while the document's links
    // are active; a box without one, or inactive links, is no link.
    static std::vector<WORD> s_boxes;
    s_boxes.clear();
    g_vwLinkHooks.pfnBoxLinkTip = [](HWND, int, int, WORD wBox) {
        s_boxes.push_back(wBox);
        return 1;
    };
    const BYTE bSavedFlags = g_eng.doc.bViewFlags;
    const struct {
        const char* name;
        LONG lBoxFlags;
        BYTE bViewFlags;
        bool fAsked;
    } rows[] = {
        {"a linked box", 0x02, 0x01, true},
        {"a box without a link", 0x00, 0x01, false},
        {"links not active", 0x02, 0x00, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        s_boxes.clear();
        g_linkAsked.cGone = 0;
        g_eng.doc.bViewFlags = r.bViewFlags;
        g_mouseHits = {{kHitText, 1, 1}, {0x00DF, 7, r.lBoxFlags}};
        Move(40, 40, 0);
        EXPECT_EQ(s_boxes, r.fAsked ? std::vector<WORD>{7} : std::vector<WORD>{});
        EXPECT_EQ(g_linkAsked.cGone, r.fAsked ? 0 : 1);
    }
    g_eng.doc.bViewFlags = bSavedFlags;
    g_vwLinkHooks = saved;
}

// A press on a text link follows it only when the click test says the insertion point stands in
// the link; at the link's end (the test answers 0) the press is a plain click: no jump, and the
// click count goes on for a double click.
TEST_F(MouseTest, APressOnATextLinkFollowsItWhenTheClickTestSaysSo)
{
    const VWLINKHOOKS saved = g_vwLinkHooks;
    g_fAppHypertextKeys = 1;
    g_vwLinkHooks.pfnClickInLink = [](BOOL fStep) {
        g_linkAsked.clicks.push_back(fStep);
        return g_linkAsked.nClickAnswer;
    };
    for (const int nAnswer : {1, 0}) {
        SCOPED_TRACE(nAnswer);
        VwMouseReset();
        ReleaseCapture();
        g_linkAsked = LINKASKED{};
        g_linkAsked.nClickAnswer = nAnswer;
        g_mouseTokens.clear();
        g_mouseHits = {{kHitText, 1, 1}, {0x34D4, 12, 1}};
        Down(50, 50);
        const std::vector<std::string> tokens = Tokens();
        const bool fFollowed = std::find(tokens.begin(), tokens.end(), "0x81FB") != tokens.end();
        EXPECT_EQ(fFollowed, nAnswer == 1);
        EXPECT_EQ(g_linkAsked.clicks, std::vector<BOOL>{TRUE}) << "asked once, stepping over the end";
        EXPECT_EQ(g_vwMouse.clickCount == 0, nAnswer == 1);
        Up(50, 50);
    }
    // Without active links nothing is asked and nothing followed.
    g_fAppHypertextKeys = 0;
    g_linkAsked = LINKASKED{};
    g_mouseTokens.clear();
    Down(150, 150);
    EXPECT_TRUE(g_linkAsked.clicks.empty());
    g_vwLinkHooks = saved;
}

TEST_F(MouseTest, ABoxPressGoesToTheBoxUnlessItsCellIsSelected)
{
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        WORD wSelection;
        bool fBoxSelected;
    } rows[] = {
        {"no selection", {{0x00DF, 3, 0}, {kHitCellEdge, 1, 0}}, 0, true},
        {"a text selection", {{0x00DF, 3, 0}, {kHitCellEdge, 1, 0}}, 1, true},
        {"a cell selection over the box's cell", {{0x00DF, 3, 0}, {kHitCellEdge, 1, 0}}, kEngSelCellKind, false},
        {"a cell selection elsewhere", {{0x00DF, 3, 0}, {kHitText, 0, 0}}, kEngSelCellKind, true},
        {"a cell border before the box does not hold it", {{kHitCellEdge, 1, 0x100}, {0x01DF, 3, 0}}, kEngSelCellKind,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        ReleaseCapture();
        g_mouseHits = row.hits;
        g_eng.doc.wSelection = row.wSelection;
        GfxEndImageEditMode();
        Down(60, 70);
        EXPECT_EQ(g_gfxSel.lSelectedNumber, row.fBoxSelected ? 3 : 0);
        Up(60, 70);
        (void)Tokens();
    }
    GfxEndImageEditMode();
    g_eng.doc.wSelection = 0;
}

TEST_F(MouseTest, HitFollowedByLooksAfterTheRecordForTheWantedKey)
{
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        WORD wSelection;
        int i;
        bool fTable;
        bool fFollowed;
    } rows[] = {
        {"a cell border after the box", {{0x00DF, 3, 0}, {kHitCellEdge, 1, 0}}, kEngSelCellKind, 0, true, true},
        {"the selection wanted, a border found", {{0x00DF, 3, 0}, {kHitCellEdge, 1, 0}}, kEngSelCellKind, 0, false,
         false},
        {"inside the selection after the box", {{0x00DF, 3, 0}, {kHitInSelection, 0, 1}}, kEngSelCellKind, 0, false,
         true},
        {"only records after the index count", {{kHitCellEdge, 1, 0}, {0x00DF, 3, 0}}, kEngSelCellKind, 1, true,
         false},
        {"no cell selection", {{0x00DF, 3, 0}, {kHitCellEdge, 1, 0}}, 1, 0, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_mouseHits = row.hits;
        g_eng.doc.wSelection = row.wSelection;
        const CVwHitList hits(VwPackPoint(60, 70));
        ASSERT_EQ(hits.Count(), int(row.hits.size()));
        EXPECT_EQ(VwHitFollowedBy(hits, row.i, row.fTable), row.fFollowed);
    }
    g_eng.doc.wSelection = 0;
}

TEST_F(MouseTest, TableToolsAndTablesClosedToEditing)
{
    // Outside a table the tool's command goes out again.
    const std::pair<WORD, std::string> tools[] = {
        {0x02, "0x8596"}, {0x04, "0x8597"}, {0x08, "0x8598"}, {0x10, "0x86B7"}};
    for (const auto& [wTool, token] : tools) {
        SCOPED_TRACE(token);
        VwMouseReset();
        g_vwMouse.hoverColumn = -1;
        g_bTblTools = BYTE(wTool);
        g_mouseHits = {{kHitText, 0, 0}};
        Down(10, 10);
        EXPECT_EQ(Tokens(), std::vector<std::string>{token});
    }
    // Inside a table a split tool takes the click and arms its drag.
    VwMouseReset();
    g_vwMouse.hoverColumn = 2;
    g_bTblTools = BYTE(0x04);
    g_mouseHits = {{kHitCell, 1, 2}};
    Down(10, 10);
    EXPECT_EQ(Tokens(), std::vector<std::string>{});
    EXPECT_EQ(g_vwMouse.dragKind, kVwDragColumnBorder);
    g_bTblTools = BYTE(0);
    // A table closed to editing reports 0x502F and starts no drag.
    ERRORREPORT report{};
    ERRORREPORT* pSaved = g_pAppErrorReport;
    g_pAppErrorReport = &report;
    VwMouseReset();
    g_mouseHits = {{kHitTable, -1, -1}, {kHitText, 0, 0}};
    Down(10, 10);
    EXPECT_EQ(report.dwClass, 4U);
    EXPECT_EQ(report.dwCode, 0x502FU);
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnLeft, 0);
    g_pAppErrorReport = pSaved;
}

TEST_F(MouseTest, DoubleClicksOnArrowsFamiliesAndObjects)
{
    const struct {
        const char* name;
        MOUSEHIT hit;
        std::vector<std::string> tail;   // the last tokens
        WORD wButtonBits;
    } rows[] = {
        {"row arrow", {kHitCellEdge, 0, 0x01}, {"0x02F8 2"}, 0},
        {"column arrow", {kHitCellEdge, 0, 0x04}, {"0x02F8 3"}, 0},
        {"open family hides", {kHitOutlineIcon, 0, 0x20}, {"0x0256 1", "0x0180 C", "0x0264"}, 0},
        {"collapsed family shows", {kHitOutlineIcon, 0, 0x30}, {"0x0257 0", "0x0180 C", "0x0264"}, 0},
        {"margin zone selects the paragraph", {kHitLeftMargin, 0, 0}, {"0x0180 C", "0x0003 8 C"}, 0},
        {"drop cap selects nothing", {kHitDropCap, 0, 0}, {}, kVwBtnDoubleObject},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        g_mouseHits = {row.hit};
        LONG nCount = 2;
        g_vwMouse.buttonFlags = kVwBtnLeft;
        VwDoubleClick(m_hWnd, MK_LBUTTON, VwPackPoint(40, 40), &nCount);
        std::vector<std::string> expected;
        for (std::string s : row.tail) {
            for (size_t i; (i = s.find('C')) != std::string::npos;)
                s.replace(i, 1, Cells(40, 40));
            expected.push_back(s);
        }
        std::vector<std::string> tokens = Tokens();
        if (tokens.size() > expected.size())
            tokens.erase(tokens.begin(), tokens.end() - LONG(expected.size()));
        EXPECT_EQ(tokens, expected);
        EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnDoubleObject, row.wButtonBits);
    }
}

TEST_F(MouseTest, TextDragReleaseActions)
{
    const HWND hPane = CreateWindowExA(0, kMouseFrameClass, "", WS_CHILD, 0, 0, 10, 10, m_hGroup, nullptr, nullptr,
                                       nullptr);
    const HWND hElsewhere = CreateWindowExA(0, kMouseFrameClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                            nullptr, nullptr);
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        HWND hSource;
        UINT uKeys;
        int nMenu;
        WORD wStartSubdoc;
        std::string first;   // the action and what follows it, "D" the drop cells
    } rows[] = {
        {"over the dragged text", {{kHitInSelection, 0, 1}}, nullptr, 0, -1, 0, "2"},
        {"move in this window", {{kHitText, 5, 6}}, nullptr, 0, -1, 0, "1 D 5 6"},
        {"copy with Ctrl alone", {{kHitText, 5, 6}}, nullptr, MK_CONTROL, -1, 0, "0 D 5 6"},
        {"Ctrl and Shift move", {{kHitText, 5, 6}}, nullptr, MK_CONTROL | MK_SHIFT, -1, 0, "1 D 5 6"},
        {"another sub-document copies", {{kHitText, 5, 6}}, nullptr, 0, -1, 3, "0 D 5 6"},
        {"another pane of the frame moves", {{kHitText, 5, 6}}, hPane, 0, -1, 0, "1 D 5 6"},
        {"the drop menu's choice", {{kHitText, 5, 6}}, nullptr, 0, 0, 0, "0 D 5 6"},
        {"the menu's move across sub-documents copies", {{kHitText, 5, 6}}, nullptr, 0, 1, 3, "0 D 5 6"},
        {"another window pastes", {{kHitText, 5, 6}}, hElsewhere, 0, -1, 0, "6 D 5 6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        g_mouseHits = row.hits;
        g_vwDrag.hSource = row.hSource;
        g_vwMouseSeams.nDropMenuChoice = row.nMenu;
        g_vwMouseSeams.wDragStartSubdoc = row.wStartSubdoc;
        g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnTextDrag;
        Up(80, 90, row.uKeys);
        std::string expected = "0x0016 " + row.first;
        if (const size_t i = expected.find('D'); i != std::string::npos)
            expected.replace(i, 1, Cells(80, 90));
        EXPECT_EQ(Tokens(), std::vector<std::string>{expected});
        EXPECT_EQ(g_vwMouse.buttonFlags & (kVwBtnTextDrag | kVwBtnLeft), 0);
    }
    g_vwDrag.hSource = nullptr;
    DestroyWindow(hElsewhere);
}

TEST_F(MouseTest, ATextDropOnAHeaderOrNoteEntersItFirst)
{
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        BYTE bSubstruct;
        std::vector<std::string> tokens;   // "D" the drop cells
    } rows[] = {
        {"a note's area", {{0x00D7, 4, 1}, {kHitText, 5, 6}}, 0, {"0x0181 215 4 1", "0x0016 1 D 5 6"}},
        {"a header's area", {{0x00D6, 2, 0}, {kHitText, 5, 6}}, 0, {"0x0181 214 2 0", "0x0016 1 D 5 6"}},
        {"the top margin in the main text", {{kHitAboveMargin, 0, 0}, {0x00D6, 2, 0}}, 0, {"0x0016 1 D"}},
        {"the top margin while a header is edited leaves it", {{kHitAboveMargin, 0, 0}, {kHitText, 5, 6}}, 5,
         {"0x0181 209 0 0", "0x0016 1 D 5 6"}},
        {"plain text", {{kHitText, 5, 6}}, 0, {"0x0016 1 D 5 6"}},
        {"no place under the point cancels", {}, 0, {"0x0016 2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        g_mouseHits = row.hits;
        g_eng.bSubstructEdit = row.bSubstruct;
        g_vwDrag.hSource = nullptr;
        g_vwMouseSeams.nDropMenuChoice = -1;
        g_vwMouseSeams.wDragStartSubdoc = 0;
        g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnTextDrag;
        Up(80, 90);
        std::vector<std::string> expected;
        for (std::string t : row.tokens) {
            if (const size_t i = t.find('D'); i != std::string::npos)
                t.replace(i, 1, Cells(80, 90));
            expected.push_back(t);
        }
        EXPECT_EQ(Tokens(), expected);
    }
    g_eng.bSubstructEdit = 0;
}

TEST_F(MouseTest, ReleaseAfterAPressInsideTheSelectionPlacesTheInsertionPoint)
{
    g_eng.doc.wSelection = 1;
    g_mouseHits = {{kHitInSelection, 0, 1}};
    Down(20, 20);
    EXPECT_TRUE(g_vwMouse.selectionDragArmed);
    EngSeamCallsClear();
    Up(22, 21);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0180 " + Cells(22, 21)});
    EXPECT_FALSE(g_vwMouse.selectionDragArmed);
}

TEST_F(MouseTest, FirstMoveOfAnArmedSelectionDragStartsTheTextDrag)
{
    g_eng.doc.wSelection = 1;
    g_mouseHits = {{kHitInSelection, 0, 1}};
    Down(20, 20);
    (void)Tokens();
    EngSeamCallsClear();
    // The drag out starts; with no button held it ends at once without a drop, which cancels
    // the text drag in this window.
    Move(40, 40);
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"0x0015 " + Cells(40, 40), "0x0016 2"}));
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnTextDrag, 0);
    EXPECT_FALSE(g_vwMouse.selectionDragArmed);
    EXPECT_EQ(g_vwDrag.hSource, nullptr);
}

TEST_F(MouseTest, FormulaCopyDirections)
{
    const struct {
        const char* name;
        TBLCELLRANGE range;   // first col, last col, first row, last row
        std::vector<std::string> tokens;
    } rows[] = {
        {"two columns right", {2, 4, 5, 5, 9, 9}, {"0x0322 3 2", "0x02E2"}},
        {"one column left", {1, 2, 5, 5, 9, 9}, {"0x0322 2 1", "0x02E2"}},
        {"one row up", {2, 2, 4, 5, 9, 9}, {"0x0322 1 1", "0x02E2"}},
        {"one row down", {2, 2, 5, 6, 9, 9}, {"0x0322 0 1", "0x02E2"}},
        {"three columns by two rows", {2, 4, 5, 6, 9, 9}, {"0x0322 3 2", "0x02F8 4", "0x0322 0 1", "0x02E2"}},
        {"a single cell", {2, 2, 5, 5, 9, 9}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        g_eng.doc.wSelection = 0x0100;
        g_eng.wRefreshWord = 0x41;
        CalcRegisterCellCallback(TblCellCallback);   // the formula engine works for the tables
        g_bTblFormulaFlags = kTblCalcAutomatic;
        SetTableCellRange(TRUE, row.range);
        g_vwMouse.cellDragArmed = true;
        g_vwMouse.cellDragRow = 5;
        g_vwMouse.cellDragColumn = 2;
        g_vwMouse.buttonFlags = kVwBtnLeft;
        Up(10, 10);
        EXPECT_EQ(Tokens(), row.tokens);
        EXPECT_FALSE(g_vwMouse.cellDragArmed);
    }
}

TEST_F(MouseTest, GuidelineReleaseAppliesOrUndoes)
{
    const struct {
        const char* name;
        WORD wDragKind;
        bool fMirrored;
        int y;
        bool fApplied;
    } rows[] = {
        {"inside the page", kVwDragTopMargin, false, 300, true},
        {"a key was typed", kVwDragTopMargin | kVwDragKeyTyped, false, 300, false},
        {"outside the window", kVwDragTopMargin, false, -5, false},
    };
    // The view's rows at the ruler's scale, as in the program: the guideline point's rows are
    // pixels, and the margin lands at the page position they show.
    const VWSCALE scaleWas = m_pView->scaleV;
    m_pView->scaleV = VWSCALE{1, std::max<WORD>(1, g_eng.wZoomV), 1};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        FrmFreeGuidelineMarkers();
        g_vwGuideState = VWGUIDESTATE{0, 0, 0, 0, 0, /*page*/ 30000};
        g_fmt.pageFormat.yTopMargin = 100;
        g_fmt.pageFormat.yBottomMargin = 100;
        ASSERT_TRUE(FrmGuideFeedbackStart(m_hWnd, kVwDragTopMargin, TRUE));
        g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnGuideDrag;
        g_vwMouse.dragKind = row.wDragKind;
        g_vwMouseSeams.fMirroredLayout = row.fMirrored ? TRUE : FALSE;
        (void)Tokens();
        Up(50, row.y);
        LONG x = 0;
        LONG y = 0;
        VwPointToGuidePos(VwPackPoint(50, row.y), &x, &y);
        std::vector<std::string> margins;
        for (const std::string& t : Tokens())
            if (t.rfind("0x0061", 0) == 0)
                margins.push_back(t);
        EXPECT_EQ(margins.size(), row.fApplied ? 1u : 0u) << "MarginTop at the release point only inside the page";
        if (row.fApplied && !margins.empty()) {
            EXPECT_NE(margins[0].find(std::to_string(FrmRulerSnapUnits(m_hWnd, y * m_pView->scaleV.wDen, FALSE))),
                      std::string::npos)
                << margins[0];
        }
        EXPECT_EQ(g_vwMouse.dragKind, 0);
        EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnGuideDrag, 0);
        EXPECT_FALSE(FrmRulerDragActive());
        EXPECT_EQ(FrmGuideFeedbackWindow(), nullptr);
    }
    m_pView->scaleV = scaleWas;
    FrmFreeGuidelineMarkers();
    g_vwGuideState = VWGUIDESTATE{};
}

// In page view a page narrower than the window stands in its middle: the page offset the screen
// drawing set holds that centring, so the guideline point counts from the page's own left edge
// (it was taken off twice, and every point left of the window's middle came out as 0).
TEST_F(MouseTest, TheGuidelinePointCountsFromTheCentredPagesLeftEdge)
{
    const WORD wModeWas = m_pView->wViewMode;
    const LONG lDocWas = m_pView->lDocWidth;
    const LONG lVisibleWas = m_pView->lVisibleWidth;
    const LONG lPageLeftWas = m_pView->draw.pageLeft;
    m_pView->wViewMode = kVwViewPage;
    m_pView->lVisibleWidth = 400;
    m_pView->lDocWidth = 300;
    m_pView->draw.pageLeft = 50;   // (400 - 300) / 2, as DspScreenSetPageOrigin leaves it
    const struct {
        const char* name;
        int xWindow;
        LONG xGuide;
    } rows[] = {
        {"the page's left edge", 50, 0},
        {"an inch of pixels into the page", 146, 96},
        {"left of the page", 20, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LONG x = -1;
        LONG y = -1;
        VwPointToGuidePos(VwPackPoint(row.xWindow, 10), &x, &y);
        EXPECT_EQ(x, row.xGuide);
        // And back: the window pixel of the guideline point lies inside the window.
        g_vwMouse.dragKind = kVwDragLeftMargin;
        EXPECT_FALSE(VwGuideDragNeedsScroll(m_hWnd, x, y));
    }
    g_vwMouse = VWMOUSESTATE{};
    m_pView->wViewMode = wModeWas;
    m_pView->lDocWidth = lDocWas;
    m_pView->lVisibleWidth = lVisibleWas;
    m_pView->draw.pageLeft = lPageLeftWas;
}

TEST_F(MouseTest, MiddleButtonClickAndHoldModes)
{
    // The frame's bars: the vertical strip with its scroll bar, which the scroll hides while its
    // tracker runs on the strip; the horizontal bar stays.
    m_info.hBar = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 600, 600, 16, m_hFrame, nullptr,
                                  nullptr, nullptr);
    m_info.vBar = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 600, 0, 16, 600, m_hFrame, nullptr,
                                  nullptr, nullptr);
    const HWND hScroll = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 500,
                                         m_info.vBar, nullptr, nullptr, nullptr);
    const auto barsShown = [this, hScroll] {
        return std::pair<bool, bool>{IsWindowVisible(m_info.hBar) != FALSE, IsWindowVisible(hScroll) != FALSE};
    };
    const std::pair<bool, bool> kAsBefore{true, true};
    const std::pair<bool, bool> kScrolling{true, false};
    PlatClockDrive(200000);
    // A release before timer 9 fires is a click: click mode, its tracker on the strip.
    SendMessageA(m_hWnd, WM_MBUTTONDOWN, MK_MBUTTON, Pt(5, 5));
    SendMessageA(m_hWnd, WM_MBUTTONUP, 0, Pt(5, 5));
    EXPECT_EQ(FrmAutoscrollMode(), 1);
    EXPECT_EQ(barsShown(), kScrolling);
    ASSERT_NE(CScrollTracker::Current(), nullptr);
    EXPECT_EQ(CScrollTracker::Current()->Mode(), 1);
    // A middle click while a click-mode scroll runs ends it (the tracker takes it).
    SendMessageA(m_hWnd, WM_MBUTTONDOWN, MK_MBUTTON, Pt(5, 5));
    EXPECT_EQ(FrmAutoscrollMode(), -1);
    EXPECT_EQ(CScrollTracker::Current(), nullptr);
    SendMessageA(m_hWnd, WM_MBUTTONUP, 0, Pt(5, 5));
    Pump();
    EXPECT_EQ(FrmAutoscrollMode(), -1);
    EXPECT_EQ(barsShown(), kAsBefore);
    // Held past the double-click time: timer 9 starts hold mode; the release of that button is
    // passed over, the next click ends it.
    SendMessageA(m_hWnd, WM_MBUTTONDOWN, MK_MBUTTON, Pt(5, 5));
    PlatClockAdvance(GetDoubleClickTime());
    Pump();
    EXPECT_EQ(FrmAutoscrollMode(), 0);
    EXPECT_EQ(barsShown(), kScrolling);
    SendMessageA(m_hWnd, WM_MBUTTONUP, 0, Pt(5, 5));
    EXPECT_EQ(FrmAutoscrollMode(), 0);
    SendMessageA(m_hWnd, WM_LBUTTONUP, 0, Pt(5, 5));
    EXPECT_EQ(FrmAutoscrollMode(), -1);
    Pump();
    EXPECT_EQ(barsShown(), kAsBefore);
    // AutoscrollOn starts hold mode, and ends a running scroll.
    EXPECT_EQ(AutoscrollOn(nullptr), 0);
    EXPECT_EQ(FrmAutoscrollMode(), 0);
    EXPECT_NE(CScrollTracker::Current(), nullptr);
    EXPECT_EQ(AutoscrollOn(nullptr), 0);
    EXPECT_EQ(FrmAutoscrollMode(), -1);
    EXPECT_EQ(CScrollTracker::Current(), nullptr);
    Pump();
    EXPECT_EQ(barsShown(), kAsBefore);
    // Not while a text drag runs.
    g_vwMouse.buttonFlags = kVwBtnTextDrag;
    SendMessageA(m_hWnd, WM_MBUTTONDOWN, MK_MBUTTON, Pt(5, 5));
    SendMessageA(m_hWnd, WM_MBUTTONUP, 0, Pt(5, 5));
    EXPECT_EQ(FrmAutoscrollMode(), -1);
    EXPECT_EQ(barsShown(), kAsBefore);
    m_info.hBar = nullptr;
    m_info.vBar = nullptr;
}

TEST_F(MouseTest, SetCursorAnswersDuringMacroPlayOnly)
{
    const struct {
        DWORD dwMode;
        LRESULT lHandled;
    } rows[] = {{0, FALSE}, {0x01, TRUE}, {0x11, FALSE}, {0x40, TRUE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dwMode);
        g_dwAppMode = row.dwMode;
        EXPECT_EQ(SendMessageA(m_hWnd, WM_SETCURSOR, WPARAM(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                  row.lHandled);
    }
    g_dwAppMode = 0;
}

}  // namespace

namespace {

TEST_F(MouseTest, StackedObjectIconsShowAStripWhosePressOpensTheObject)
{
    // One icon opens its object's balloon (the cursor placed before its code first); a window
    // opened marks the button flags.
    g_mouseHits = {{0x09D4, 1, 2}};
    Down(50, 50);
    EXPECT_NE(std::find(g_mouseTokens.begin(), g_mouseTokens.end(), "0x0181 2516 1 2"), g_mouseTokens.end());
    EXPECT_NE(g_vwMouse.buttonFlags & kVwBtnObjectWindow, 0);
    Up(50, 50);
    // The next single press only shows the caret again.
    g_vwMouse.lastClickWindow = nullptr;
    Down(50, 50);
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnObjectWindow, 0);
    Up(50, 50);
    // Several icons: one window per object, each with its bitmap.
    VwMouseReset();
    g_mouseHits = {{0x09D4, 1, 2}, {kHitText, 0, 0}, {0x14D3, 3, 4}};
    PlatClockDrive(300000);
    Down(50, 50);
    Up(50, 50);
    ASSERT_EQ(VwIconStripCount(), 2);
    EXPECT_NE(g_vwMouse.buttonFlags & kVwBtnIconStrip, 0);
    const VWICONENTRY* pStrip = VwIconStripArray();
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(pStrip[0].cells[0].GetValue(), 0x09D4);
    EXPECT_EQ(pStrip[1].cells[0].GetValue(), 0x14D3);
    const HWND hSecond = pStrip[1].hWnd;
    ASSERT_TRUE(IsWindow(hSecond));
    // A press on the second icon opens that object and closes the strip.
    RECT rc{};
    ASSERT_TRUE(GetWindowRect(hSecond, &rc));
    POINT pt{rc.left + 2, rc.top + 2};
    ScreenToClient(m_hWnd, &pt);
    EXPECT_TRUE(VwIconStripHit(VwPackPoint(pt.x, pt.y)));
    PlatClockAdvance(1000);
    m_pView->wCaretHide = 2;
    g_mouseTokens.clear();
    Down(pt.x, pt.y);
    EXPECT_NE(std::find(g_mouseTokens.begin(), g_mouseTokens.end(), "0x0181 5331 3 4"), g_mouseTokens.end());
    EXPECT_FALSE(IsWindow(hSecond));
    EXPECT_EQ(VwIconStripCount(), 0);
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnIconStrip, 0);
    EXPECT_EQ(VwIconStripArray(), nullptr);
    EXPECT_LE(m_pView->wCaretHide, 1) << "the strip's close takes one off the caret hide count";
}

}  // namespace

namespace {

TEST(MouseBoxDrag, ResizeScalesAndMoveShifts)
{
    const struct {
        const char* name;
        RECT box, rcOld, rcNew;
        bool fResize;
        RECT expected;
    } rows[] = {
        {"the outline doubles in width", {110, 50, 130, 70}, {100, 40, 200, 140}, {100, 40, 300, 140}, true,
         {120, 50, 160, 70}},
        {"the outline halves in height", {100, 60, 200, 100}, {100, 40, 200, 140}, {100, 40, 200, 90}, true,
         {100, 50, 200, 70}},
        {"an empty old width keeps the scale", {10, 10, 20, 20}, {0, 0, 0, 100}, {5, 0, 5, 100}, true,
         {15, 10, 25, 20}},
        {"a move", {110, 50, 130, 70}, {100, 40, 200, 140}, {130, 20, 230, 120}, false, {140, 30, 160, 50}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RECT rc = VwBoxDragRect(row.box, row.rcOld, row.rcNew, row.fResize);
        EXPECT_EQ(rc.left, row.expected.left);
        EXPECT_EQ(rc.top, row.expected.top);
        EXPECT_EQ(rc.right, row.expected.right);
        EXPECT_EQ(rc.bottom, row.expected.bottom);
    }
}

TEST_F(MouseTest, PlainReleaseEndsAnEmptySelectionAndAsksFindInSelection)
{
    g_mouseHits = {{kHitText, 0, 0}};
    // A word-kind selection of no length is ended.
    g_eng.doc.wSelection = 0x0002;
    g_vwMouse.buttonFlags = kVwBtnLeft;
    EngSeamCallsClear();
    Up(10, 10);
    // A table-cell selection stays; with find-in-selection asked for, the search goes out.
    g_eng.doc.wSelection = 0x0100;
    g_fPrfFindInSelection = TRUE;
    g_vwMouse.buttonFlags = kVwBtnLeft;
    Up(10, 10);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0236 1"});
    g_fPrfFindInSelection = FALSE;
    // While a macro plays the release only clears the left-button bit.
    g_dwAppMode = 0x01;
    g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnCaptured;
    Up(10, 10);
    EXPECT_EQ(g_vwMouse.buttonFlags, kVwBtnCaptured);
    g_dwAppMode = 0;
}

TEST_F(MouseTest, APressInASpecialFrameDeactivatesTheObject)
{
    std::optional<CPartWindowScope> part(std::in_place);
    g_mouseHits = {{kHitText, 1, 1}};
    EngSeamCallsClear();
    Down(10, 10);
    // The deactivation goes to the object's frame; nothing is edited in the document.
    for (const std::string& t : Tokens())
        EXPECT_EQ(t, "0x84E0");
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
}

}  // namespace

namespace {

HWND g_hMouseNestedTarget = nullptr;
int g_cMouseNested = 0;

// A command handler that pumps a nested press into the window, as a dialog's loop would.
int MouseNestedPressHandler(CQMToken* pToken)
{
    g_mouseTokens.push_back(DocTestTokenText(pToken));
    if (g_cMouseNested++ == 0)
        SendMessageA(g_hMouseNestedTarget, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
    return 0;
}

TEST_F(MouseTest, ANestedPressFromACommandLeavesTheStateWhole)
{
    g_hMouseNestedTarget = m_hWnd;
    g_cMouseNested = 0;
    g_mouseHits = {{kHitText, 4, 4}};
    {
        CTokTestHandler nested(0x0180, CMDENTRY{MouseNestedPressHandler, 0, 0, nullptr, 0});
        Down(10, 10);
    }
    // The outer press's move ran the nested press, which took the press point and count.
    EXPECT_EQ(g_cMouseNested, 2);
    EXPECT_EQ(g_vwMouse.pressX, 300);
    EXPECT_EQ(g_vwMouse.clickNesting, 0) << "each press lowered what it raised";
    EXPECT_NE(g_vwMouse.buttonFlags & kVwBtnLeft, 0);
    Up(300, 300);
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The outline commands' drag, as the engine's hook hands it the tokens: their cell counts.
std::vector<UINT> g_outlineDragTokens;
void RecordOutlineDrag(CQMToken* pToken)
{
    g_outlineDragTokens.push_back(pToken->m_cParams);
}

TEST_F(MouseTest, OutlineFamilyDragStartsPastTwoPixelsAndEndsAtTheRelease)
{
    auto* const pfnWas = g_engHooks.pfnOutlineDrag;
    g_engHooks.pfnOutlineDrag = RecordOutlineDrag;
    g_outlineDragTokens.clear();
    g_mouseHits = {{kHitOutlineIcon, 2, 0x20}};
    Down(50, 50);
    EXPECT_TRUE(g_vwMouse.outlineDragArmed);
    Move(52, 52);
    EXPECT_EQ(g_outlineDragTokens, std::vector<UINT>{}) << "2 pixels is no drag";
    Move(53, 50);
    EXPECT_EQ(g_outlineDragTokens, std::vector<UINT>{0}) << "the start: a token without cells";
    EXPECT_NE(g_vwMouse.buttonFlags & kVwBtnOutlineDrag, 0);
    EXPECT_EQ(GetCapture(), m_hWnd);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, 3), 1U);
    // The release moves the family: six cells with a text position under the point.
    g_mouseHits = {{kHitText, 8, 9}};
    Up(60, 80);
    EXPECT_EQ(g_outlineDragTokens, (std::vector<UINT>{0, 6}));
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    g_engHooks.pfnOutlineDrag = pfnWas;
}

TEST_F(MouseTest, TripleClickOnASelectionArrowSelectsTheTable)
{
    // The row arrow shows (kind 4, one of the two arrows kind 45 asks about).
    VwSetMouseCursor(4);
    g_mouseHits = {{kHitText, 0, 0}};
    PrimeRepeatClick(5, 5, 2);
    Down(5, 5);
    const std::vector<std::string> tokens = Tokens();
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back(), "0x02F8 5");
}

}  // namespace

namespace {

// Each box of a dragged selection takes its share of the outline: a box 10 units right of an
// outline that grew from 100 to 200 units wide moves to 20 units right of the new left and its
// width doubles; a move shifts it by the outline's move.
TEST(BoxDragRect, EachBoxTakesItsShareOfTheOutline)
{
    const RECT rcOld{100, 40, 200, 140};
    const struct {
        RECT box, rcNew;
        bool fResize;
        RECT want;
    } rows[] = {
        {{110, 50, 130, 70}, {100, 40, 300, 140}, true, {120, 50, 160, 70}},
        {{100, 60, 150, 80}, {100, 40, 300, 140}, true, {100, 60, 200, 80}},
        {{110, 50, 130, 70}, {100, 40, 200, 240}, true, {110, 60, 130, 100}},
        {{110, 50, 130, 70}, {130, 20, 230, 120}, false, {140, 30, 160, 50}},
    };
    for (const auto& row : rows) {
        const RECT r = VwBoxDragRect(row.box, rcOld, row.rcNew, row.fResize);
        EXPECT_EQ(r.left, row.want.left);
        EXPECT_EQ(r.top, row.want.top);
        EXPECT_EQ(r.right, row.want.right);
        EXPECT_EQ(r.bottom, row.want.bottom);
    }
}

// The release of a drag that sized the selected box sends its new size inside its edit, in one
// batch; a click on it (no drag) sends nothing and leaves the press.
TEST_F(MouseTest, ABoxDragCommitsTheSelectedBoxsNewSize)
{
    g_gfxSel.bState = 1;
    g_gfxSel.lSelectedNumber = 3;
    g_gfxSel.hSelectedDoc = g_eng.hDocCurrent;
    g_gfxBoxSelect.ptPage = POINT{0, 0};
    g_gfxBoxSelect.box = BOXRECORD{};
    g_gfxBoxSelect.box.lLeft = 110;
    g_gfxBoxSelect.box.lTop = 50;
    g_gfxBoxSelect.box.lRight = 130;
    g_gfxBoxSelect.box.lBottom = 70;
    g_gfxSel.pSelected = &g_gfxBoxSelect.box;
    // The bottom-right handle dragged by (20, 40).
    g_gfxBoxDrag = GFXBOXDRAG{TRUE, TRUE, 1, {130, 70}, {110, 50, 130, 70}, {110, 50, 150, 110}, nullptr, FALSE};
    g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnBoxDrag;
    // The box commands are recorded, not run.
    std::vector<std::unique_ptr<CTokTestHandler>> boxCommands;
    for (WORD w : {0x011B, 0x0120, 0x0121, 0x012B, 0x0134, 0x0135, 0x0137, 0x013A, 0x013B})
        boxCommands.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0}));
    (void)Tokens();
    Up(10, 10);
    const std::vector<std::string> tokens = Tokens();
    // The edit opens by the box's number; the box stands on its page at the outline's corner,
    // over the text; its width and height; the display; the edit ends saved.
    const std::vector<std::string> prefixes = {"0x011B 3", "0x0134 2", "0x012B 1", "0x0135", "0x0137",
                                               "0x013A", "0x013B", "0x0120", "0x0121 1"};
    ASSERT_EQ(tokens.size(), prefixes.size()) << ::testing::PrintToString(tokens);
    for (size_t i = 0; i < prefixes.size(); ++i)
        EXPECT_EQ(tokens[i].substr(0, prefixes[i].size()), prefixes[i]) << tokens[i];
    EXPECT_NE(tokens[3].find("110"), std::string::npos) << "the left edge stays: " << tokens[3];
    EXPECT_NE(tokens[4].find("50"), std::string::npos) << "the top stays: " << tokens[4];
    EXPECT_NE(tokens[5].find("40"), std::string::npos) << "the width: " << tokens[5];
    EXPECT_NE(tokens[6].find("60"), std::string::npos) << "the height: " << tokens[6];
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
    EXPECT_EQ(g_eng.cUpdateBatch, 0) << "the batch is closed again";
    EXPECT_FALSE(g_gfxBoxDrag.fArmed) << "the press ended";

    // A press that never left the click's square: nothing is sent.
    g_gfxBoxDrag = GFXBOXDRAG{TRUE, FALSE, 1, {130, 70}, {110, 50, 130, 70}, {110, 50, 130, 70}, nullptr, FALSE};
    g_vwMouse.buttonFlags = kVwBtnLeft;
    Up(10, 10);
    for (const std::string& t : Tokens())
        EXPECT_NE(t.substr(0, 6), "0x011B") << t;
    EXPECT_FALSE(g_gfxBoxDrag.fArmed);
    g_gfxSel = GFXSELBOX{};
}

}  // namespace

namespace {

TEST_F(MouseTest, DoubleClicksDuringACaptionSwitchOrALineEdit)
{
    // A caption switch of the press turns the double click into EditComment.
    g_mouseHits = {{kHitText, 0, 0}};
    g_vwMouse.captionSwitch = true;
    g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnObjectWindow;
    LONG nCount = 2;
    VwDoubleClick(m_hWnd, MK_LBUTTON, VwPackPoint(10, 10), &nCount);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x81EC"});
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
    // The graphics line being edited opens its dialog while the button is still held.
    VwMouseReset();
    TestSetGraphicEditMode(1);
    for (WORD wHeld : {WORD(kVwBtnLeft), WORD(0)}) {
        SCOPED_TRACE(wHeld);
        g_vwMouse.buttonFlags = wHeld;
        EngSeamCallsClear();
        VwDoubleClick(m_hWnd, MK_LBUTTON, VwPackPoint(10, 10), &nCount);
        EXPECT_EQ(Calls("GfxRunBoxDialog"), wHeld != 0 ? std::vector<std::string>{"GfxRunBoxDialog 32898"}
                                                       : std::vector<std::string>{});
        EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnLeft, 0);
    }
    TestSetGraphicEditMode(0);
}

}  // namespace

namespace {

// A box dragged past the window's bottom edge scrolls the window toward the pointer, its outline
// shown again in the scrolled window; the move the scroll posts scrolls on and carries the
// outline further down while the pointer stays below. A drag inside the window scrolls nothing.
TEST_F(MouseTest, ABoxDraggedPastTheWindowsEdgeScrollsTheWindow)
{
    RECT rc{};
    ASSERT_TRUE(GetClientRect(m_hWnd, &rc));
    const LONG lDocHeightWas = m_pView->lDocHeight;
    m_pView->lDocHeight = m_pView->lVisibleHeight * 10;
    const struct {
        const char* name;
        int y;
        bool fScrolls;
    } rows[] = {
        {"inside the window", int(rc.bottom) / 2, false},
        {"below the window", int(rc.bottom) + 20, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MSG msg{};
        while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        m_pView->lTopPos = 0;
        g_gfxSel.bState = 1;
        g_gfxSel.lSelectedNumber = 1;
        g_gfxSel.hSelectedDoc = g_eng.hDocCurrent;
        g_gfxBoxSelect = GFXBOXSELECT{};
        g_gfxBoxSelect.box.lLeft = 100;
        g_gfxBoxSelect.box.lTop = 100;
        g_gfxBoxSelect.box.lRight = 300;
        g_gfxBoxSelect.box.lBottom = 200;
        g_gfxSel.pSelected = &g_gfxBoxSelect.box;
        // A move of the box from its body, pressed at (150, 150) and running.
        g_gfxBoxDrag = GFXBOXDRAG{TRUE, TRUE, kVwBoxContent, {150, 150}, {100, 100, 300, 200}, {100, 100, 300, 200}, m_hWnd, FALSE};
        g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnBoxDrag;
        g_vwShadow = VWSHADOWSTATE{};
        Move(30, row.y);
        const LONG lTop = m_pView->lTopPos;
        EXPECT_EQ(lTop > 0, row.fScrolls);
        EXPECT_TRUE(g_gfxBoxDrag.fDrawn) << "the outline shows";
        const bool fPosted = PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE) != FALSE;
        EXPECT_EQ(fPosted, row.fScrolls) << "the scroll posts the move again";
        if (fPosted) {
            const LONG lOutlineTop = g_gfxBoxDrag.rcNow.top;
            (void)DispatchMessageA(&msg);
            EXPECT_GT(m_pView->lTopPos, lTop) << "the pointer still below, the posted move scrolls on";
            EXPECT_GT(g_gfxBoxDrag.rcNow.top, lOutlineTop) << "and carries the outline down";
            EXPECT_TRUE(g_gfxBoxDrag.fDrawn);
        }
        GfxEndBoxPress();
        g_vwMouse = VWMOUSESTATE{};
        g_gfxSel = GFXSELBOX{};
    }
    MSG msg{};
    while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    m_pView->lTopPos = 0;
    m_pView->lDocHeight = lDocHeightWas;
}

TEST_F(MouseTest, DragAutoScrollScrollsTowardThePointerAndPostsTheMoveOnce)
{
    const LONG lBelow = m_pView->lVisibleHeight + 50;
    MSG msg{};
    while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    // A special frame does not scroll.
    {
        const CPartWindowScope part;
        EXPECT_FALSE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(10, 20), 10, lBelow));
    }
    // A left margin guideline drag scrolls only across: a pointer below the view does nothing.
    g_vwMouse.buttonFlags = kVwBtnGuideDrag;
    g_vwMouse.dragKind = kVwDragLeftMargin;
    EXPECT_FALSE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(10, 20), 10, lBelow));
    // A top margin guideline drag scrolls down, and the move comes again.
    g_vwMouse.dragKind = kVwDragTopMargin;
    const LONG lTop = m_pView->lTopPos;
    EXPECT_TRUE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(10, 20), 10, lBelow));
    EXPECT_GT(m_pView->lTopPos, lTop);
    ASSERT_TRUE(PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(MK_LBUTTON));
    EXPECT_EQ(msg.lParam, LPARAM(MAKELPARAM(10, 20)));
    // With a move already waiting, none is added.
    EXPECT_TRUE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(10, 20), 10, lBelow));
    int cMoves = 0;
    while (PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
        ++cMoves;
    EXPECT_EQ(cMoves, 1);
    g_vwMouse = VWMOUSESTATE{};
}

// A drag in a view scrolled across measures the pointer from the window's edge: inside the
// window nothing scrolls, past its right edge the view scrolls right. The offsets counted the
// scroll position twice, so any drag inside a view scrolled across ran the view off to the right.
TEST_F(MouseTest, ADragInsideAViewScrolledAcrossScrollsNothing)
{
    RECT rc{};
    ASSERT_TRUE(GetClientRect(m_hWnd, &rc));
    const LONG lDocWidthWas = m_pView->lDocWidth;
    m_pView->lDocWidth = m_pView->lVisibleWidth * 20;
    constexpr LONG kScrolled = 3000;
    static std::vector<LONG> s_offsets;
    auto* const pfnWas = g_wndUpHooks.pfnDragAutoScroll;
    g_wndUpHooks.pfnDragAutoScroll = [](HWND h, UINT k, DWORD p, LONG ox, LONG oy) -> BOOL {
        s_offsets.push_back(ox);
        return FrmDragAutoScroll(h, k, p, ox, oy);
    };
    const struct {
        const char* name;
        WORD wButtons;
        UINT uKeys;
    } drags[] = {
        {"a selection dragged with the left button", kVwBtnLeft, MK_LBUTTON},
        {"a rectangle dragged with the right button and Shift", WORD(kVwBtnRight | kVwBtnRightDrag2), MK_RBUTTON | MK_SHIFT},
    };
    const struct {
        const char* name;
        int x;
        bool fScrolls;
    } points[] = {
        {"inside the window", int(rc.right) / 2, false},
        {"near its right edge", int(rc.right) - 2, false},
        {"past its right edge", int(rc.right) + 40, true},
    };
    for (const auto& drag : drags) {
        for (const auto& point : points) {
            SCOPED_TRACE(std::string(drag.name) + ", " + point.name);
            MSG msg{};
            while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            }
            m_pView->lLeftPos = kScrolled;
            m_pView->lTopPos = 0;
            s_offsets.clear();
            // The selection runs from a press in the window, which holds the mouse.
            g_eng.doc.wSelection = 1;
            g_vwMouse.buttonFlags = WORD(drag.wButtons | kVwBtnCaptured);
            g_vwShadow = VWSHADOWSTATE{};
            SetCapture(m_hWnd);
            Move(point.x, int(rc.bottom) / 2, drag.uKeys);
            ReleaseCapture();
            EXPECT_FALSE(s_offsets.empty()) << "the drag asks the auto-scroll";
            if (!s_offsets.empty()) {
                EXPECT_EQ(s_offsets.front(), LONG(point.x)) << "measured from the window's left edge";
            }
            EXPECT_EQ(m_pView->lLeftPos > kScrolled, point.fScrolls) << "the view stands at " << m_pView->lLeftPos;
            EXPECT_GE(m_pView->lLeftPos, kScrolled) << "never back toward the start";
            g_vwMouse = VWMOUSESTATE{};
        }
    }
    MSG msg{};
    while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    g_eng.doc.wSelection = 0;
    m_pView->lLeftPos = 0;
    m_pView->lDocWidth = lDocWidthWas;
    g_wndUpHooks.pfnDragAutoScroll = pfnWas;
}

// The offsets of a window point within the visible part: its pixels through the view's ratios; a
// point left of or above the window reaches back to the document's start at most, the point
// corrected to match.
TEST_F(MouseTest, APointsViewOffsetsStopAtTheDocumentsStart)
{
    const VWSCALE scaleWas = m_pView->scaleH;
    m_pView->scaleH = m_pView->scaleV = VWSCALE{1, 12, 1};
    const struct {
        LONG px, py, leftPos, topPos;
        LONG ox, oy, cx, cy;
    } rows[] = {
        {10, 20, 0, 0, 120, 240, 10, 20},
        {10, 20, 5000, 9000, 120, 240, 10, 20},
        {-10, -20, 0, 0, 0, 0, 0, 0},
        {-10, -20, 60, 120, -60, -120, -5, -10},
        {-10, -20, 6000, 6000, -120, -240, -10, -20},
    };
    for (const auto& r : rows) {
        m_pView->lLeftPos = r.leftPos;
        m_pView->lTopPos = r.topPos;
        DWORD dwPacked = VwPackPoint(r.px, r.py);
        LONG ox = 0, oy = 0;
        VwPointToViewOffsets(m_pView, &dwPacked, &ox, &oy);
        EXPECT_EQ(ox, r.ox) << r.px << "," << r.py << " scrolled " << r.leftPos;
        EXPECT_EQ(oy, r.oy) << r.px << "," << r.py << " scrolled " << r.topPos;
        EXPECT_EQ(VwPointX(dwPacked), r.cx);
        EXPECT_EQ(VwPointY(dwPacked), r.cy);
    }
    m_pView->scaleH = m_pView->scaleV = scaleWas;
    m_pView->lLeftPos = 0;
    m_pView->lTopPos = 0;
}

// Each step goes at most 200 units toward the pointer, never before the document's start, and
// no move is posted under a modal state.
TEST_F(MouseTest, DragAutoScrollStepsAtMostTwoHundredUnitsAndStopsAtTheStart)
{
    MSG msg{};
    while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    const LONG lDocWidthWas = m_pView->lDocWidth;
    const LONG lDocHeightWas = m_pView->lDocHeight;
    m_pView->lDocWidth = m_pView->lVisibleWidth * 10;
    m_pView->lDocHeight = m_pView->lVisibleHeight * 10;
    m_pView->lLeftPos = 0;
    m_pView->lTopPos = 0;
    const LONG lSlack = m_pView->scaleH.wDen;   // the scroll moves by whole pixels
    EXPECT_FALSE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(0, 20), -50, 10))
        << "left of a view already at the start";
    EXPECT_EQ(m_pView->lLeftPos, 0);
    EXPECT_FALSE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(10, 20), 10, 10)) << "inside";

    g_nDlgModalDepth = 1;
    EXPECT_TRUE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(10, 20), m_pView->lVisibleWidth + 500, 10));
    EXPECT_GE(m_pView->lLeftPos, 200 - lSlack);
    EXPECT_LE(m_pView->lLeftPos, 200 + lSlack) << "500 units past the visible part: one step of 200";
    EXPECT_EQ(m_pView->lTopPos, 0) << "the other axis holds the pointer: no step there";
    EXPECT_FALSE(PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) << "no repost under a modal state";
    g_nDlgModalDepth = 0;

    const LONG lLeft = m_pView->lLeftPos;
    EXPECT_TRUE(FrmDragAutoScroll(m_hWnd, MK_LBUTTON, VwPackPoint(0, 20), -50, 10));
    EXPECT_LE(std::abs(m_pView->lLeftPos - (lLeft - 50)), lSlack) << "50 units back";
    EXPECT_TRUE(PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    m_pView->lDocWidth = lDocWidthWas;
    m_pView->lDocHeight = lDocHeightWas;
    m_pView->lLeftPos = 0;
    m_pView->lTopPos = 0;
    g_vwMouse = VWMOUSESTATE{};
}

}  // namespace

namespace {

TEST_F(MouseTest, AnObjectBalloonHoldsOneCaretHideCountWhileItIsOpen)
{
    const WORD wHidden = m_pView->wCaretHide;
    TOKENPARAM cells[3];
    (void)cells[0].SetInteger(0x09D4, 0);
    (void)cells[1].SetInteger(5, 0);
    (void)cells[2].SetInteger(0, 0);
    EXPECT_EQ(VwOpenObjectBalloon(m_hWnd, cells), 1);
    ASSERT_NE(g_vwObjBalloon.pBalloon, nullptr) << "a marked object shows its code's text";
    EXPECT_EQ(g_vwObjBalloon.hWnd, m_hWnd);
    EXPECT_EQ(g_vwObjBalloon.cells[0].GetValue(), 0x09D4);
    EXPECT_EQ(VwBalloonPacket(), 0) << "a text balloon carries no packet";
    EXPECT_EQ(m_pView->wCaretHide, wHidden + 1);
    EXPECT_NE(g_vwWnd.dwFlags & kVwWndObjectBalloon, 0u);
    RECT rc{};
    ASSERT_EQ(VwBalloonRect(g_vwObjBalloon.pBalloon, &rc), 1);
    EXPECT_TRUE(VwPointInObjectBalloon((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    // Showing the caret closes the balloon and takes its count off again.
    VwShowCaret(0);
    EXPECT_EQ(g_vwObjBalloon.pBalloon, nullptr);
    EXPECT_EQ(g_vwWnd.dwFlags & kVwWndObjectBalloon, 0u);
    EXPECT_LE(m_pView->wCaretHide, wHidden);
    EXPECT_FALSE(VwPointInObjectBalloon((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    // A sound clip plays instead and answers 2; no balloon.
    (void)cells[0].SetInteger(0x31D4, 0);
    EXPECT_EQ(VwOpenObjectBalloon(m_hWnd, cells), 2);
    EXPECT_EQ(g_vwObjBalloon.pBalloon, nullptr);
}

}  // namespace

namespace {

// Holds Alt down in the thread's key state for the scope.
class AltHeld {
public:
    AltHeld() { Set(0x80); }
    ~AltHeld() { Set(0); }
    AltHeld(const AltHeld&) = delete;
    AltHeld& operator=(const AltHeld&) = delete;

private:
    static void Set(BYTE b)
    {
        BYTE ab[256] = {};
        (void)GetKeyboardState(ab);
        ab[VK_MENU] = b;
        (void)SetKeyboardState(ab);
    }
};

size_t ErasesRecorded()
{
    return SeamValues("TblToolFeedbackErase").size();
}

}  // namespace

TEST_F(MouseTest, ShiftAndAltChangeTheTableToolShown)
{
    const struct {
        const char* name;
        WORD wTools;
        UINT uKeys;
        bool fAlt;
        int nKind;
    } rows[] = {
        {"split row", kVwToolSplitRow, 0, false, 24},
        {"split row with Alt", kVwToolSplitRow, 0, true, 25},
        {"split column with Alt", kVwToolSplitColumn, 0, true, 24},
        {"split row with Shift", kVwToolSplitRow, MK_SHIFT, false, 23},
        {"rows and columns with Alt", kVwToolSplitBoth, 0, true, 26},
        {"rows and columns with Shift", kVwToolSplitBoth, MK_SHIFT, false, 23},
    };
    g_mouseHits = {{kHitCell, 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_bTblTools = BYTE(row.wTools);
        std::optional<AltHeld> alt;
        if (row.fAlt)
            alt.emplace();
        const CVwHitList hits(VwPackPoint(10, 10));
        EXPECT_EQ(VwHoverCursorKind(hits, row.uKeys), row.nKind);
    }
    // A move whose keys change the tool wipes the feedback drawn for the tool before.
    g_bTblTools = BYTE(kVwToolSplitRow);
    g_tblMouseSeams.fToolFeedback = TRUE;
    g_vwMouse.buttonFlags = 0;
    Move(30, 30, 0);
    EXPECT_EQ(ErasesRecorded(), 0U);
    Move(31, 30, MK_SHIFT);
    EXPECT_EQ(ErasesRecorded(), 1U);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, 23), 1U);
    Move(32, 30, MK_SHIFT);
    EXPECT_EQ(ErasesRecorded(), 1U) << "the same tool again";
}

TEST_F(MouseTest, ARightDragWithShiftOrCtrlExtendsTheRectangleSelection)
{
    g_mouseHits = {{kHitText, 0, 0}};
    const struct {
        const char* name;
        UINT uKeys;
        BYTE bQuickFormat;
        bool fMoves;
        int nKind;
    } rows[] = {
        {"Shift", MK_RBUTTON | MK_SHIFT, 0, true, 0},
        {"Ctrl in QuickFormat mode 1", MK_RBUTTON | MK_CONTROL, 1, true, 18},
        {"Shift in QuickFormat mode 6", MK_RBUTTON | MK_SHIFT, 6, true, 0},
        {"Shift in QuickFormat mode 2", MK_RBUTTON | MK_SHIFT, 2, true, 17},
        {"neither key", MK_RBUTTON, 0, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwQf.dwMode = row.bQuickFormat;
        g_vwMouse.buttonFlags = kVwBtnRight | kVwBtnRightDrag2;
        VwSetMouseCursor(3);
        Move(120, 130, row.uKeys);
        const std::vector<std::string> want =
            row.fMoves ? std::vector<std::string>{"0x0180 " + Cells(120, 130)} : std::vector<std::string>{};
        EXPECT_EQ(Tokens(), want);
        EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, row.nKind), 1U);
    }
    // Without the right-drag bit the right button alone moves nothing.
    g_vwQf.dwMode = 0;
    g_vwMouse.buttonFlags = kVwBtnRight;
    Move(120, 130, MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(Tokens(), std::vector<std::string>{});
}

TEST_F(MouseTest, AltDuringASelectionDragSelectsByCharacterUntilReleased)
{
    g_mouseHits = {{kHitText, 0, 0}};
    const auto fSavedAuto = g_eng.doc.fAutoWordSelect;
    for (const DWORD fAuto : {1U, 0U}) {
        SCOPED_TRACE(fAuto);
        g_eng.doc.fAutoWordSelect = fAuto;
        g_eng.doc.wSelection = 3;
        g_vwMouse.buttonFlags = kVwBtnLeft;
        g_vwMouse.pressX = 10;
        g_vwMouse.pressY = 10;
        {
            AltHeld alt;
            Move(60, 60);
            EXPECT_EQ(g_eng.doc.wSelection, fAuto != 0 ? 1 : 3);
            EXPECT_EQ(g_vwMouse.savedSelectionKind, fAuto != 0 ? 3 : 0);
        }
        Move(70, 60);
        EXPECT_EQ(g_eng.doc.wSelection, 3) << "Alt is up: the kind comes back";
        EXPECT_EQ(g_vwMouse.savedSelectionKind, 0);
        ReleaseCapture();
    }
    g_eng.doc.fAutoWordSelect = fSavedAuto;
}

TEST_F(MouseTest, ADragMoveRefreshesTheTablePropertyBarUnlessASelectionDragIsArmed)
{
    const CBarStateWatch watch;
    g_mouseHits = {{kHitText, 0, 0}};
    g_eng.doc.wSelection = 1;
    for (const bool fArmed : {false, true}) {
        SCOPED_TRACE(fArmed);
        g_vwMouse.buttonFlags = kVwBtnLeft;
        g_vwMouse.selectionDragArmed = fArmed;
        g_vwMouse.pressX = g_vwMouse.pressY = 50;
        EngSeamCallsClear();
        Move(51, 50);
        const std::vector<LONG> refreshes = SeamValues("TblUpdateFormulaBar");
        EXPECT_EQ(std::count(refreshes.begin(), refreshes.end(), 1) != 0, !fArmed);
        ReleaseCapture();
    }
    g_vwMouse.selectionDragArmed = false;
    g_eng.doc.wSelection = 0;
}

TEST_F(MouseTest, DraggingACellSelectionShowsTheCellCursors)
{
    g_mouseHits = {{kHitCell, 1, 1}};
    g_eng.doc.wSelection = kEngSelCellKind;
    for (const bool fArmed : {true, false}) {
        SCOPED_TRACE(fArmed);
        g_eng.wRefreshWord = 0;
        g_vwMouse.buttonFlags = kVwBtnLeft;
        g_vwMouse.cellDragArmed = fArmed;
        Move(50, 50);
        EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, fArmed ? 6 : 4), 1U);
        EXPECT_EQ(g_eng.wRefreshWord & kVwRefreshTable, fArmed ? 0 : kVwRefreshTable);
        ReleaseCapture();
    }
}

TEST_F(MouseTest, AGuidelineDragRestartsTheFeaturePreviewTimer)
{
    // The pause timer is the preview object's own: it runs on the preview's owner window, here
    // the document window that hears WM_TIMER 10.
    CFeaturePreview& p = g_featurePreview;
    const auto previewTimer = [&p] { return p.m_uTimer != 0 && (p.m_dwState & CFeaturePreview::kStateTimer) != 0; };
    const auto stopTimer = [&p] {
        p.VwKillTimer();
        ASSERT_FALSE(p.m_uTimer != 0);
    };
    const struct {
        const char* name;
        BOOL fPreview;
        MOUSEHIT hit;
        bool fTimer;
    } rows[] = {
        {"top margin during a preview", TRUE, {kHitAboveMargin, 0, 1}, true},
        {"header guideline during a preview", TRUE, {kHitHeaderGuide, 0, 0}, false},
        {"top margin without a preview", FALSE, {kHitAboveMargin, 0, 1}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwMouseReset();
        ReleaseCapture();
        p = CFeaturePreview{};
        p.m_hOwner = m_hWnd;
        p.m_dwState = row.fPreview ? CFeaturePreview::kStateShowing : 0;
        g_mouseHits = {row.hit};
        Down(30, 30);
        ASSERT_NE(g_vwMouse.buttonFlags & kVwBtnGuideDrag, 0);
        EXPECT_EQ(previewTimer(), row.fTimer);
        // Each move of the guideline starts the wait afresh.
        stopTimer();
        Move(40, 30);
        EXPECT_EQ(previewTimer(), row.fPreview != FALSE);
        stopTimer();
        Up(40, 30);
        (void)Tokens();
    }
    p = CFeaturePreview{};
}

// The points the split tool's apply was given, start and end x (a stand-in for the table layer's).
std::vector<std::pair<LONG, LONG>> g_mouseSplitPoints;
void MouseRecordSplitBetween(POINT ptStart, POINT ptEnd)
{
    g_mouseSplitPoints.emplace_back(ptStart.x, ptEnd.x);
}

TEST_F(MouseTest, TableToolDragsDrawTheirFeedbackAndSplitFromWhereTheyBegan)
{
    const auto savedSplit = g_wndUpHooks.pfnTblSplitBetween;
    g_wndUpHooks.pfnTblSplitBetween = MouseRecordSplitBetween;
    g_mouseSplitPoints.clear();
    LONG xPress = 0, yPress = 0, xMove = 0, yMove = 0, xUp = 0, yUp = 0;
    VwPointToGuidePos(VwPackPoint(20, 30), &xPress, &yPress);
    VwPointToGuidePos(VwPackPoint(60, 30), &xMove, &yMove);
    VwPointToGuidePos(VwPackPoint(90, 30), &xUp, &yUp);
    ASSERT_NE(xPress, xUp);
    ASSERT_NE(xMove, xUp);
    g_mouseHits = {{kHitCell, 3, 4}};
    g_tblMouseSeams.fToolFeedback = TRUE;
    // A split tool draws its lines at the pointer and keeps the cell they were drawn in.
    g_bTblTools = BYTE(kVwToolSplitRow);
    g_vwMouse.buttonFlags = kVwBtnLeft;
    g_vwMouse.pressX = 20;
    g_vwMouse.pressY = 30;
    g_vwMouse.hoverTable = 1;
    g_vwMouse.hoverRow = 3;
    g_vwMouse.hoverColumn = 4;
    EngSeamCallsClear();
    Move(60, 30);
    EXPECT_EQ(SeamValues("TblToolFeedbackDraw"), std::vector<LONG>{xMove});
    EXPECT_EQ(g_vwMouse.drawnRow, 3);
    EXPECT_EQ(g_vwMouse.drawnColumn, 4);
    g_mouseTokens.clear();
    Up(90, 30);
    EXPECT_EQ(g_mouseSplitPoints, (std::vector<std::pair<LONG, LONG>>{{xUp, xUp}})) << "no start taken: the release point";
    // The insertion point went to the release point first: the split is of the cell there.
    EXPECT_TRUE(std::any_of(g_mouseTokens.begin(), g_mouseTokens.end(),
                            [](const std::string& t) { return t.rfind("0x0180", 0) == 0; }));
    // The rows-and-columns tool takes its start once, at the press, and splits from there.
    g_bTblTools = BYTE(kVwToolSplitBoth);
    g_vwMouse.buttonFlags = kVwBtnLeft;
    EngSeamCallsClear();
    Move(60, 30);
    Move(70, 30);
    EXPECT_TRUE(SeamValues("TblToolFeedbackDraw").empty());
    EXPECT_TRUE(g_vwMouse.toolStartKept);
    EXPECT_EQ(g_vwMouse.toolAnchorRow, 3);
    g_mouseSplitPoints.clear();
    Up(90, 30);
    EXPECT_EQ(g_mouseSplitPoints, (std::vector<std::pair<LONG, LONG>>{{xPress, xUp}}));
    EXPECT_FALSE(g_vwMouse.toolStartKept) << "the start is forgotten";
    g_tblMouseSeams.fToolFeedback = FALSE;
    g_wndUpHooks.pfnTblSplitBetween = savedSplit;
}

TEST_F(MouseTest, TheShadowCursorModeStartsAsThePointerComesInWhenSwitchedOn)
{
    const CTokTestHandler place(WORD(0x032B), CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0});
    SetFocus(m_hWnd);
    const struct {
        const char* name;
        DWORD dwOn;
        int cSuspend;
        bool fActive;
    } rows[] = {
        {"switched on", 1, 0, true},
        {"switched off", 0, 0, false},
        {"on but suspended", 1, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwShadowCursorReset();
        g_vwShadow.dwOn = row.dwOn;
        g_vwShadow.cSuspend = row.cSuspend;
        g_mouseHits = {{kHitText, 0, 0}};
        (void)Tokens();
        Move(50, 60, 0);
        EXPECT_EQ(VwShadowCursorMode() != FALSE, row.fActive);
        const std::vector<std::string> want =
            row.fActive ? std::vector<std::string>{"0x032B " + Cells(50, 60)} : std::vector<std::string>{};
        EXPECT_EQ(Tokens(), want);
    }
    VwShadowCursorReset();
    g_vwShadow.dwOn = 0;
    g_vwShadow.cSuspend = 0;
}

TEST_F(MouseTest, TheShadowCursorIsPlacedByTheEngineExceptOverSubDocuments)
{
    const CTokTestHandler place(WORD(0x032B), CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0});
    VwShadowCursorReset();
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    ASSERT_TRUE(VwShadowCursorMode());
    const struct {
        const char* name;
        std::vector<MOUSEHIT> hits;
        BYTE bSubstruct;
        bool fPlaced;
    } rows[] = {
        {"text", {{kHitText, 0, 0}}, 0, true},
        {"a header area", {{0x00D6, 1, 2}, {kHitText, 0, 0}}, 0, false},
        {"the top margin guideline", {{kHitAboveMargin, 0, 0}, {0x00D6, 1, 2}}, 0, true},
        {"the top margin guideline while a header is edited", {{kHitAboveMargin, 0, 0}}, 5, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_mouseHits = row.hits;
        g_eng.bSubstructEdit = row.bSubstruct;
        g_vwCursor.dwClickTypeState = 0xFFFFFFFF & ~kVwClickTypePlacing;
        (void)Tokens();
        Move(50, 60, 0);
        const std::vector<std::string> want =
            row.fPlaced ? std::vector<std::string>{"0x032B " + Cells(50, 60)} : std::vector<std::string>{};
        EXPECT_EQ(Tokens(), want);
        EXPECT_EQ((g_vwShadow.dwState & kVwShadowOnSubdoc) != 0, !row.fPlaced);
        if (!row.fPlaced) {
            EXPECT_EQ(g_vwCursor.dwClickTypeState, kVwClickTypeKeep & ~kVwClickTypePlacing)
                << "only the kept bits stay";
        }
        EXPECT_EQ(g_vwCursor.dwClickTypeState & kVwClickTypePlacing, 0U);
        EXPECT_EQ(g_eng.cUpdateDefer, 0) << "the deferral level is closed again";
    }
    // No hit list: nothing is placed and the move ends there.
    g_mouseHits.clear();
    g_eng.bSubstructEdit = 0;
    (void)Tokens();
    Move(70, 60, 0);
    EXPECT_TRUE(Tokens().empty());
    g_vwCursor.dwClickTypeState = 0;
    VwShadowCursorStop();
    VwShadowCursorReset();
}

TEST(MouseCapture, ReleasedOnlyWhenTheWindowHoldsIt)
{
    EngStateShutdown();
    HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    SetCapture(hWnd);
    EngReleaseMouseCapture();
    EXPECT_EQ(GetCapture(), hWnd) << "without the engine's flag the capture stays";
    g_vwMouse.buttonFlags = kVwBtnCaptured | kVwBtnLeft;
    EngReleaseMouseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(g_vwMouse.buttonFlags, kVwBtnLeft);
    g_vwMouse.buttonFlags = 0;
    DestroyWindow(hWnd);
    EngStateShutdown();
}

namespace {

// A press in the document takes the keyboard from another window, except while cells are being
// pointed at for the formula bar: the bar's edit keeps it, so the formula is typed on there.
TEST_F(MouseTest, APressWhilePointingForTheFormulaBarLeavesTheKeyboardInTheBar)
{
    const HWND hEdit = CreateWindowExA(0, "edit", "", WS_POPUP | WS_VISIBLE, 0, 0, 80, 16, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    g_mouseHits = {{kHitText, 0, 0}};
    for (const bool fPointing : {true, false}) {
        SCOPED_TRACE(fPointing);
        g_bTblTools = fPointing ? kTblToolPointMode : BYTE(0);
        SetFocus(hEdit);
        ASSERT_EQ(GetFocus(), hEdit);
        Down(50, 50);
        Up(50, 50);
        EXPECT_EQ(GetFocus(), fPointing ? hEdit : m_hWnd);
        ReleaseCapture();
    }
    g_bTblTools = 0;
    DestroyWindow(hEdit);
}

}  // namespace

namespace {

// A double click while pointing opens the formula bar, but never closes a bar already shown.
TEST_F(MouseTest, ADoubleClickWhilePointingOpensTheFormulaBarOnlyWhenItIsNotShown)
{
    const CTokTestHandler bar(kCmdTableFormulaCBar, CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0});
    g_mouseHits = {{kHitText, 0, 0}};
    for (const bool fShown : {false, true}) {
        SCOPED_TRACE(fShown);
        std::unique_ptr<CBarStateWatch> watch = fShown ? std::make_unique<CBarStateWatch>() : nullptr;
        g_bTblTools = kTblToolPointMode;
        g_eng.wRefreshWord = 0x01;
        g_vwMouse.cellDragArmed = true;
        (void)Tokens();
        LONG nCount = 2;
        VwDoubleClick(m_hWnd, MK_LBUTTON, VwPackPoint(10, 10), &nCount);
        const std::vector<std::string> tokens = Tokens();
        EXPECT_EQ(std::count(tokens.begin(), tokens.end(), "0x8149"), fShown ? 0 : 1);
        g_bTblTools = 0;
        g_eng.wRefreshWord = 0;
    }
}

}  // namespace
