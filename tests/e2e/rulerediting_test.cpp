// rulerediting_test.cpp: the ruler of a started program, used with the pointer as a user does:
// a click on the tab row sets a tab there, a tab dragged down off the row goes, and the left
// margin's marker dragged along the margin scale moves the page's left margin; and the ruler
// after a change of the system colours.
#include "frame/docframefixture.h"

#include "bars/featprev/featprev.h"
#include "commands/rulerhelp.h"
#include "core/idlejobs.h"
#include "engine/engstate.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tablerows.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/indicators.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulermenu.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabrow.h"
#include "platform/maker/wmt/wmt.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "tables/tblnav.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class RulerEditing : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        PlatClockDrive(5'000'000);
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        // One-inch side margins, as the user's region gives a new document.
        ASSERT_EQ(TestSendCommand("MarginLeft", {1200}), 0);
        ASSERT_EQ(TestSendCommand("MarginRight", {1200}), 0);
        ASSERT_EQ(TestTypeText("Some words on a line."), 0);
        Idle();
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->rulerFrame, nullptr) << "a new document shows its ruler";
        m_pRuler = FrmRulerFrameInfo(pInfo->rulerFrame);
        ASSERT_NE(m_pRuler->hScale, nullptr);
        ASSERT_NE(m_pRuler->hTabRow, nullptr);
    }
    void TearDown() override
    {
        InputMouseButton(VK_LBUTTON, false);
        Drain();
        if (GetCapture() != nullptr)
            ReleaseCapture();
        InputResetKeyboard();
        DocFrameFixture::TearDown();
        PlatClockRelease();
    }
    // The queue emptied and the program's idle rounds run, as between two of the user's actions:
    // the ruler shows what the document holds after them.
    void Idle()
    {
        Drain();
        for (int n = kEngIdleJobFirst; n <= kEngIdleJobLast; ++n)
            (void)AppIdleStep(n);
        Drain();
    }
    // The tab stops of the paragraph in force, in document units.
    static std::vector<LONG> Tabs()
    {
        std::vector<LONG> out;
        for (SHORT s : g_fmt.tabStops) {
            if (s == -1)
                break;
            out.push_back(LONG(WORD(s)));
        }
        return out;
    }
    // The first marker of a kind on the margin scale, or null.
    const RULERMARKER* Marker(int nKind) const
    {
        for (const RULERMARKER* p = FrmRulerScaleInfo(m_pRuler->hScale)->pMarkers; p != nullptr; p = p->pNext) {
            if (p->nKind == nKind)
                return p;
        }
        return nullptr;
    }
    // The pointer at client point (x, y) of window h, moved there as the user moves it.
    static void PointAt(HWND h, LONG x, LONG y)
    {
        POINT pt{x, y};
        ClientToScreen(h, &pt);
        InputMouseMove(pt.x, pt.y);
        Drain();
    }
    static void Button(bool bDown)
    {
        InputMouseButton(VK_LBUTTON, bDown);
        Drain();
    }
    // A drag in window h from (x, y) to (x + dx, y + dy) in steps of at most 4 pixels, the
    // press held past the double-click time first (a drag, not a click).
    // With pfnRest the pointer rests half-way for longer than the live preview's pause, and
    // pfnRest is called there.
    void Drag(HWND h, LONG x, LONG y, LONG dx, LONG dy, const std::function<void()>& pfnRest = {})
    {
        PointAt(h, x, y);
        Button(true);
        PlatClockAdvance(GetDoubleClickTime() + 1);
        Drain();
        const LONG n = std::max(std::labs(dx), std::labs(dy)) / 4 + 1;
        for (LONG i = 1; i <= n; ++i) {
            PointAt(h, x + dx * i / n, y + dy * i / n);
            if (pfnRest && i == n / 2) {
                PlatClockAdvance(2 * CFeaturePreview::kTimerPeriodMs);
                Drain();
                pfnRest();
            }
        }
        Button(false);
        Idle();
    }
    // A click, and the double-click time passing after it (the next press is no double click).
    void Click(HWND h, LONG x, LONG y)
    {
        PointAt(h, x, y);
        Button(true);
        Button(false);
        Idle();
        PlatClockAdvance(GetDoubleClickTime() + 1);
        Drain();
    }

    HWND m_hFrame = nullptr;
    FRMRULERFRAME* m_pRuler = nullptr;
};

// A click on empty tab row sets a tab of the row's type there (to the grid); the same tab dragged
// down off the row goes again, and the row shows the paragraph's tabs as they are.
TEST_F(RulerEditing, AClickOnTheTabRowSetsATabAndDraggingItOffTheRowRemovesIt)
{
    const LONG lAt = 3 * 1200 + 300;   // 3 1/4 inches from the page's left edge, between two default tabs
    const LONG x = FrmUnitsToPixelsX(lAt);
    const auto near = [&](const std::vector<LONG>& tabs) {
        return std::count_if(tabs.begin(), tabs.end(), [&](LONG l) { return std::labs(l - lAt) <= 75; });
    };
    ASSERT_EQ(near(Tabs()), 0) << "no tab there before";
    const size_t cBefore = Tabs().size();
    Click(m_pRuler->hTabRow, x, 4);
    EXPECT_EQ(near(Tabs()), 1) << "the click set one tab there";
    // A full set of forty keeps forty: the last goes.
    EXPECT_EQ(Tabs().size(), std::min<size_t>(cBefore + 1, size_t(kParaTabMax))) << "the tabs either side stay";
    EXPECT_EQ(FrmTabRowInfo(m_pRuler->hTabRow)->cTabs, int(Tabs().size())) << "the row shows the tab set";

    RECT rc{};
    GetClientRect(m_pRuler->hTabRow, &rc);
    Drag(m_pRuler->hTabRow, x, 4, 0, rc.bottom + 40);
    EXPECT_EQ(near(Tabs()), 0) << "dragged down off the row, the tab went";
    EXPECT_EQ(Tabs().size(), std::min<size_t>(cBefore + 1, size_t(kParaTabMax)) - 1);
    EXPECT_EQ(FrmTabRowInfo(m_pRuler->hTabRow)->cTabs, int(Tabs().size()));
}

// The left margin's marker, pressed left of the indents over it and dragged half an inch to the
// right: the page's left margin follows (to the ruler's grid) and the ruler's markers show it.
TEST_F(RulerEditing, DraggingTheLeftMarginMarkerMovesTheLeftMargin)
{
    const RULERMARKER* pLeft = Marker(kRulerKindLeftEdge);
    ASSERT_NE(pLeft, nullptr);
    const LONG lBefore = pLeft->lPos;
    ASSERT_GT(lBefore, 0) << "the page's left margin";
    const LONG x = FrmUnitsToPixelsX(lBefore) - 6;   // on the margin picture, left of the indents
    const LONG y = 5;
    const LONG dx = FrmUnitsToPixelsX(600);   // half an inch
    Drag(m_pRuler->hScale, x, y, dx, 0);
    WORD wLeft = 0, wRight = 0;
    FmtMarginsAtCursor(&wLeft, &wRight);
    EXPECT_NEAR(LONG(wLeft), lBefore + 600, 100) << "the left margin moved by half an inch";
    const RULERMARKER* pAfter = Marker(kRulerKindLeftEdge);
    ASSERT_NE(pAfter, nullptr);
    EXPECT_NEAR(pAfter->lPos, lBefore + 600, 100) << "and the ruler shows it";
}

// A drag that rests on its way shows the margin tentatively there (the live preview); the release
// takes that back and sets the margin where the pointer let go, once: one Undo gives the margin
// the document had before the drag.
TEST_F(RulerEditing, ALeftMarginDragThatRestsOnItsWayEndsAtThePointerAndUndoesAtOnce)
{
    const RULERMARKER* pLeft = Marker(kRulerKindLeftEdge);
    ASSERT_NE(pLeft, nullptr);
    const LONG lBefore = pLeft->lPos;
    const LONG x = FrmUnitsToPixelsX(lBefore) - 6;
    WORD wLeft = 0, wRight = 0;
    Drag(m_pRuler->hScale, x, 5, FrmUnitsToPixelsX(1200), 0, [&] {
        FmtMarginsAtCursor(&wLeft, &wRight);
        EXPECT_NEAR(LONG(wLeft), lBefore + 600, 150) << "resting half-way shows the margin there";
    });
    FmtMarginsAtCursor(&wLeft, &wRight);
    EXPECT_NEAR(LONG(wLeft), lBefore + 1200, 100) << "the margin where the pointer let go";
    ASSERT_EQ(TestSendCommand("Undo"), 0);
    Idle();
    FmtMarginsAtCursor(&wLeft, &wRight);
    EXPECT_EQ(LONG(wLeft), lBefore) << "one Undo takes the drag back";
}

// A table's left edge dragged half an inch to the right on the ruler: the table's edge moves by
// that half inch (its position is the page's, its cells measured from the left margin), not by
// the place the edge was dropped at; its first column gives the room and the columns after it
// stay where they are.
TEST_F(RulerEditing, DraggingATablesLeftEdgeMovesTheTableByTheDrag)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
    Idle();
    const RULERMARKER* pLeft = Marker(kRulerKindLeftEdge);
    const RULERMARKER* pRight = Marker(kRulerKindRightEdge);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pLeft->wFlags & kRulerMarkTableEdge, 0) << "the ruler shows the table's edges";
    const RULERMARKER* pBoundary = Marker(kRulerKindColumnBoundary);
    ASSERT_NE(pBoundary, nullptr);
    const LONG lLeft = pLeft->lPos, lRight = pRight->lPos, lBoundary = pBoundary->lPos;
    Drag(m_pRuler->hScale, FrmUnitsToPixelsX(lLeft) - 6, 4, FrmUnitsToPixelsX(600), 0);
    EXPECT_NEAR(FmtTableLeftEdge(), lLeft + 600, 100) << "the table moved by the drag";
    pLeft = Marker(kRulerKindLeftEdge);
    pRight = Marker(kRulerKindRightEdge);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    EXPECT_EQ(pLeft->lPos, FmtTableLeftEdge()) << "and the ruler shows it there";
    EXPECT_EQ(pRight->lPos, lRight) << "the right edge stays";
    pBoundary = Marker(kRulerKindColumnBoundary);
    ASSERT_NE(pBoundary, nullptr);
    EXPECT_EQ(pBoundary->lPos, lBoundary) << "so does the first boundary";
}

// Each change made on the ruler is one step of Undo: a table moved by its left edge (with or
// without resting on the way) comes back with one Undo, and of two tabs set by two clicks on the
// tab row one Undo takes only the second.
TEST_F(RulerEditing, EachRulerChangeIsOneUndoStep)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
    Idle();
    const RULERMARKER* pLeft = Marker(kRulerKindLeftEdge);
    ASSERT_NE(pLeft, nullptr);
    const LONG lLeft = pLeft->lPos;
    for (const bool bRest : {false, true}) {
        SCOPED_TRACE(bRest ? "resting on the way" : "in one go");
        const std::function<void()> rest = [] {};
        Drag(m_pRuler->hScale, FrmUnitsToPixelsX(lLeft) - 6, 4, FrmUnitsToPixelsX(600), 0,
             bRest ? rest : std::function<void()>{});
        ASSERT_NEAR(FmtTableLeftEdge(), lLeft + 600, 100) << "the table moved";
        ASSERT_EQ(TestSendCommand("Undo"), 0);
        Idle();
        // Undo leaves the insertion point where the change was, before the table's codes.
        for (int i = 0; i < 4 && !TblInTable(); ++i)
            (void)TestSendCommand("MoveRight");
        Idle();
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(FmtTableLeftEdge(), lLeft) << "one Undo brings the table back";
    }
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    Idle();
    const auto near = [&](LONG lAt) {
        const std::vector<LONG> tabs = Tabs();
        return std::count_if(tabs.begin(), tabs.end(), [&](LONG l) { return std::labs(l - lAt) <= 75; });
    };
    const LONG lFirst = 3 * 1200 + 300, lSecond = 4 * 1200 + 300, lThird = 5 * 1200 + 300;
    Click(m_pRuler->hTabRow, FrmUnitsToPixelsX(lFirst), 4);
    Click(m_pRuler->hTabRow, FrmUnitsToPixelsX(lSecond), 4);
    Drag(m_pRuler->hTabRow, FrmUnitsToPixelsX(lSecond), 4, FrmUnitsToPixelsX(lThird - lSecond), 0);
    ASSERT_EQ(near(lFirst), 1);
    ASSERT_EQ(near(lSecond), 0);
    ASSERT_EQ(near(lThird), 1);
    ASSERT_EQ(TestSendCommand("Undo"), 0);
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);   // the tabs in force after the tab set's code
    Idle();
    EXPECT_EQ(near(lThird), 0) << "one Undo takes the move back";
    EXPECT_EQ(near(lSecond), 1) << "the second tab is where it was set";
    EXPECT_EQ(near(lFirst), 1) << "the first tab stays";
    ASSERT_EQ(TestSendCommand("Undo"), 0);
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    Idle();
    EXPECT_EQ(near(lSecond), 0) << "the next Undo takes the second tab";
    EXPECT_EQ(near(lFirst), 1) << "and only that";
}

// A table moved by its left edge on the ruler and then narrowed by its right edge: the second
// change takes as the first did (the columns go with the table's definition as it stands after
// the move), and moving the table once more keeps the narrower last column.
TEST_F(RulerEditing, AMovedTableStillTakesItsColumnWidthsFromTheRuler)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
    Idle();
    const auto edge = [&](int nKind) {
        const RULERMARKER* p = Marker(nKind);
        return p != nullptr ? p->lPos : -1;
    };
    const LONG lLeft = edge(kRulerKindLeftEdge), lRight = edge(kRulerKindRightEdge);
    ASSERT_GT(lRight, lLeft);
    Drag(m_pRuler->hScale, FrmUnitsToPixelsX(lLeft) - 6, 4, FrmUnitsToPixelsX(600), 0);
    ASSERT_NEAR(edge(kRulerKindLeftEdge), lLeft + 600, 100) << "the table moved";
    ASSERT_EQ(edge(kRulerKindRightEdge), lRight);
    // The right edge's picture starts at its position.
    Drag(m_pRuler->hScale, FrmUnitsToPixelsX(lRight) + 2, 4, -FrmUnitsToPixelsX(600), 0);
    const LONG lNarrowed = edge(kRulerKindRightEdge);
    EXPECT_NEAR(lNarrowed, lRight - 600, 100) << "the last column became narrower";
    const LONG lMoved = edge(kRulerKindLeftEdge);
    Drag(m_pRuler->hScale, FrmUnitsToPixelsX(lMoved) - 6, 4, FrmUnitsToPixelsX(600), 0);
    EXPECT_NEAR(edge(kRulerKindLeftEdge), lMoved + 600, 100) << "moved again";
    EXPECT_EQ(edge(kRulerKindRightEdge), lNarrowed) << "the right edge where it was put";
    EXPECT_EQ(FmtTableLeftEdge(), edge(kRulerKindLeftEdge));
}

// The system colours changed (the main window hears it, as after the display settings' "Windows
// System Colors"): the ruler's shade takes the new colour and the ruler keeps drawing its markers.
TEST_F(RulerEditing, TheRulerTakesNewSystemColours)
{
    const COLORREF crSaved = GetSysColor(COLOR_BTNSHADOW);
    const auto shade = [] {
        LOGBRUSH lb{};
        return GetObjectA(g_frmRulerRes.hbrShadow, sizeof lb, &lb) != 0 ? lb.lbColor : CLR_INVALID;
    };
    ASSERT_EQ(shade(), crSaved);
    PlatSetSysColor(COLOR_BTNSHADOW, RGB(0x40, 0x20, 0x10));
    SendMessageA(g_hWndMain, WM_SYSCOLORCHANGE, 0, 0);
    Idle();
    EXPECT_EQ(shade(), RGB(0x40, 0x20, 0x10));
    const RULERMARKER* pLeft = Marker(kRulerKindLeftEdge);
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->hImage, FrmRulerMarkerBitmap(kRulerKindLeftEdge)) << "the marker has the picture made anew";
    PlatSetSysColor(COLOR_BTNSHADOW, crSaved);
    SendMessageA(g_hWndMain, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(shade(), crSaved);
}

// A right click on the table indicators opens the table's context menu there, owned by the view
// (its Row/Column Indicators item checked, as they show); outside a table it opens nothing.
TEST_F(RulerEditing, ARightClickOnTheTableIndicatorsOpensTheTablesMenu)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
    ASSERT_EQ(TestSendCommand("TableRowColIndicators"), 0);
    Idle();
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
    ASSERT_NE(pInfo->columnIndicator, nullptr) << "the indicators show";
    PlatMenuTrackReset();
    UINT uIndicatorsState = 0;
    PlatMenuSetChooser([&](HMENU hMenu, HWND) {
        uIndicatorsState = GetMenuState(hMenu, 30958, MF_BYCOMMAND);
        return 0u;
    });
    SendMessageA(pInfo->columnIndicator, WM_RBUTTONUP, 0, MAKELPARAM(60, 3));
    std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
    ASSERT_EQ(tracks.size(), 1u) << "a menu opened";
    ASSERT_NE(pInfo->view, nullptr);
    EXPECT_EQ(tracks[0].hWndOwner, pInfo->view->hWnd) << "owned by the view, which runs its commands";
    POINT pt{60, 3};
    ClientToScreen(pInfo->columnIndicator, &pt);
    EXPECT_EQ(tracks[0].x, pt.x);
    EXPECT_EQ(tracks[0].y, pt.y);
    EXPECT_NE(uIndicatorsState & MF_CHECKED, 0u) << "the table menu, its indicators item checked";
    // With the left button held the release opens nothing.
    SendMessageA(pInfo->columnIndicator, WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(60, 3));
    EXPECT_EQ(PlatMenuTracks(64).size(), 1u);
    PlatMenuTrackReset();
}

// With the table indicators shown, moving the insertion point to the next cell repaints the
// strips at the next idle round, so the header of the column it went to shows as current.
TEST_F(RulerEditing, TheIndicatorsRepaintWhenTheInsertionPointGoesToAnotherCell)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
    ASSERT_EQ(TestSendCommand("TableRowColIndicators"), 0);
    Idle();
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
    ASSERT_NE(pInfo->columnIndicator, nullptr);
    const auto painted = [&] {
        UpdateWindow(pInfo->columnIndicator);
        UpdateWindow(pInfo->rowIndicator);
        RECT rc{};
        return GetUpdateRect(pInfo->columnIndicator, &rc, FALSE) == FALSE &&
               GetUpdateRect(pInfo->rowIndicator, &rc, FALSE) == FALSE;
    };
    ASSERT_TRUE(painted());
    const WORD wColumn = TblCurrentColumn();
    ASSERT_EQ(TestSendCommand("PosTableCellNext"), 0);
    ASSERT_NE(TblCurrentColumn(), wColumn) << "the next cell";
    for (int n = kEngIdleJobFirst; n <= kEngIdleJobLast; ++n)
        (void)AppIdleStep(n);
    RECT rc{};
    EXPECT_NE(GetUpdateRect(pInfo->columnIndicator, &rc, FALSE), FALSE) << "the column strip is to paint again";
    EXPECT_NE(GetUpdateRect(pInfo->rowIndicator, &rc, FALSE), FALSE) << "and the row strip";
    ASSERT_TRUE(painted());
    // An idle round with nothing moved leaves them as they are.
    for (int n = kEngIdleJobFirst; n <= kEngIdleJobLast; ++n)
        (void)AppIdleStep(n);
    EXPECT_EQ(GetUpdateRect(pInfo->columnIndicator, &rc, FALSE), FALSE);
}

// A click on a column's header selects that column, every row of it, wherever the insertion
// point was in the table.
TEST_F(RulerEditing, AClickOnAColumnsIndicatorHeaderSelectsThatColumn)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 3}), 0);
    ASSERT_EQ(TestSendCommand("TableRowColIndicators"), 0);
    Idle();
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
    ASSERT_NE(pInfo->columnIndicator, nullptr);
    ASSERT_EQ(TblCurrentColumn(), 0) << "the insertion point in the first cell";
    // Column C's header: the strip's x of the middle of the third column.
    int x = -1;
    for (int xAt = 0; xAt < 2000 && x < 0; ++xAt) {
        int n = -1;
        if (FrmColIndicatorHit(xAt, 3, &n) == kRowColHitColumn && n == 2)
            x = xAt + 20;
    }
    ASSERT_GE(x, 0);
    Click(pInfo->columnIndicator, x, 3);
    TBLCELLRANGE range{};
    ASSERT_TRUE(TblGetSelectedCellRange(&range));
    EXPECT_EQ(range.iFirstCol, 2);
    EXPECT_EQ(range.iLastCol, 2);
    EXPECT_EQ(range.iFirstRow, 0);
    EXPECT_EQ(range.iLastRow, range.cRows - 1) << "every row of column C";
    // Dragged from column A's header to column C's: the three columns.
    int xA = -1;
    for (int xAt = 0; xAt < 2000 && xA < 0; ++xAt) {
        int n = -1;
        if (FrmColIndicatorHit(xAt, 3, &n) == kRowColHitColumn && n == 0)
            xA = xAt + 20;
    }
    ASSERT_GE(xA, 0);
    Drag(pInfo->columnIndicator, xA, 3, x - xA, 0);
    ASSERT_TRUE(TblGetSelectedCellRange(&range));
    EXPECT_EQ(range.iFirstCol, 0);
    EXPECT_EQ(range.iLastCol, 2);
    EXPECT_EQ(range.iFirstRow, 0);
    EXPECT_EQ(range.iLastRow, range.cRows - 1);
}

// The insertion point goes into the first cell of a column or a row of the table, from wherever
// it is in it.
TEST_F(RulerEditing, TheIndicatorsGoToTheFirstCellOfAColumnOrARow)
{
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 3}), 0);
    Idle();
    const struct {
        const char* name;
        bool fColumn;
        int n;
        WORD wRow, wColumn;
    } cases[] = {
        {"column C", true, 2, 0, 2},
        {"row 3", false, 2, 2, 0},
        {"column B", true, 1, 0, 1},
        {"row 2", false, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.fColumn ? FrmGotoColumnCell(c.n, TRUE) : FrmGotoRowCell(c.n, TRUE));
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), c.wRow);
        EXPECT_EQ(TblCurrentColumn(), c.wColumn);
    }
}

// "What's This?" on the margin scale's context menu explains the scale just below it, and the
// user's next click in the text takes the explanation away.
TEST_F(RulerEditing, WhatsThisOnTheMarginScaleExplainsItUntilTheNextClickInTheText)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
    ASSERT_NE(pInfo->view, nullptr);
    const HWND hView = pInfo->view->hWnd;
    PlatMenuTrackReset();
    PlatMenuSetChooser([](HMENU, HWND) { return UINT(kRulerItemWhatsThis); });
    SendMessageA(m_pRuler->hScale, WM_RBUTTONUP, 0, MAKELPARAM(200, 5));
    Drain();
    PlatMenuSetChooser({});
    PlatMenuTrackReset();
    ASSERT_TRUE(WmtIsPromptDisplayed(hView)) << "the view owns the balloon";
    const std::string strWant = WresLoadText(kWresModuleLanguage, kRulerHelpFirstString + kRulerHelpScale);
    ASSERT_FALSE(strWant.empty());
    EXPECT_EQ(std::string(WmtPromptText()), strWant);
    RECT rcScale{};
    GetWindowRect(m_pRuler->hScale, &rcScale);
    RECT rcPrompt{};
    GetWindowRect(WmtPromptWindow(), &rcPrompt);
    EXPECT_GE(rcPrompt.top, rcScale.bottom - 2) << "below the scale";
    EXPECT_EQ(GetFocus(), hView) << "the keyboard is back in the text";
    Click(hView, 100, 40);
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr));
}

}   // namespace
