// doctabbar_test.cpp: the tab bar inside the document window (its place, opening it again at the
// insertion point's line), sideways scrolling of the ruler and the type for new tabs.
#include <gtest/gtest.h>

#include "docwnd/wndstate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "frame/docwndseams.h"
#include "frame/ruler/doctabbar.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulermousefixture.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabbar.h"
#include "frame/ruler/tabrow.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"

namespace {

// The bar's top is the line less 10 pixels, held at 0, and its height is the row's plus 2. Its
// left edge is minus the scroll origin. The width is the page extent divided by the pages across,
// plus 1: 1632 over 2 pages gives 816, so the right edge is 817. A line at 4 clamps the top to 0
// but keeps the height, so the bottom is 22.
TEST(DocTabBarPlace, TheBarStandsAboveTheLineAtThePagesLeftEdgeAsWideAsOnePage)
{
    const struct {
        const char* name;
        int yLine, xOrigin, cxPage, nAcross, cyRow;
        RECT rc;
    } rows[] = {
        {"ten pixels above the line", 100, 0, 816, 1, 20, {0, 90, 817, 112}},
        {"a line near the top: not above the window", 4, 0, 816, 1, 20, {0, 0, 817, 22}},
        {"scrolled sideways: starts left of the window", 100, 50, 816, 1, 20, {-50, 90, 767, 112}},
        {"two pages across: one page wide", 100, 0, 1632, 2, 20, {0, 90, 817, 112}},
        {"no pages across counts as one", 100, 0, 816, 0, 20, {0, 90, 817, 112}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A count of 0 pages across must not reach the division as 0; the last row expects the
        // same rectangle as for one page.
        const RECT rc = FrmDocTabBarRect(row.yLine, row.xOrigin, row.cxPage, row.nAcross, row.cyRow);
        EXPECT_EQ(rc.left, row.rc.left);
        EXPECT_EQ(rc.top, row.rc.top);
        EXPECT_EQ(rc.right, row.rc.right);
        EXPECT_EQ(rc.bottom, row.rc.bottom);
    }
}

// Adds cleanup for the two things a bar leaves behind, its window and a flag in the global window
// state, and a helper that reads its place.
class DocTabBarTest : public RulerMouseFixture {
protected:
    void TearDown() override
    {
        // A bar that is still open is destroyed before the base teardown, because it is a child of
        // the fixture's pane.
        if (const HWND hBar = FrmFloatingTabRow(); hBar != nullptr)
            DestroyWindow(hBar);
        // Showing the bar sets this bit in global state, so it would otherwise carry over into the
        // next test.
        g_vwWnd.dwFlags &= ~kVwWndObjectBalloon;
        RulerMouseFixture::TearDown();
    }
    // The bar's window rectangle in its parent's client coordinates.
    static RECT BarPlace(HWND hBar)
    {
        RECT rc{};
        GetWindowRect(hBar, &rc);
        // A null source window means screen coordinates, which is what GetWindowRect returns. The
        // count of 2 maps the rectangle as its two corner points.
        MapWindowPoints(nullptr, GetParent(hBar), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
};

TEST_F(DocTabBarTest, TheBarOpensAsAChildOfTheDocumentWindowAboveTheLine)
{
    // 1300 units are 100 pixels at 13 units a pixel: the bar stands at 90.
    ASSERT_TRUE(FrmCreateDocTabBar(1300, /*fReset=*/TRUE));
    const HWND hBar = FrmFloatingTabRow();
    ASSERT_NE(hBar, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hBar), kDocTabBarId);
    EXPECT_EQ(GetParent(hBar), m_hPane);
    const RECT rc = BarPlace(hBar);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 90);
    EXPECT_EQ(rc.right - rc.left, FrmRulerPageWidth(m_hRuler) + 1);
    EXPECT_EQ(rc.bottom - rc.top, g_frmRulerRes.cyTabRow + 2);
    EXPECT_FALSE(FrmTabSetChanged()) << "the bar starts from a snapshot of the tab set in force";
    // Released only after the change check above, which relies on the snapshot taken by the reset.
    FrmRulerFreeSnapshot();
    EXPECT_EQ(FrmRulerFrameOf(hBar), m_hRuler) << "the bar belongs to the current window's ruler";
}

TEST_F(DocTabBarTest, WithoutARulerNoBarOpens)
{
    m_info.rulerFrame = nullptr;
    EXPECT_FALSE(FrmCreateDocTabBar(1300, FALSE));
    // Put back before the last check, so that a failure there still leaves the fixture its ruler.
    m_info.rulerFrame = m_hRuler;
    EXPECT_EQ(FrmFloatingTabRow(), nullptr);
}

TEST_F(DocTabBarTest, ShowingTheBarAgainReplacesItAtTheInsertionPointsLine)
{
    ASSERT_TRUE(FrmCreateDocTabBar(1300, FALSE));
    const HWND hOld = FrmFloatingTabRow();
    m_view.lTopPos = 1300;
    // The bar's top follows from the caret's distance to the view's top: 2600 units at 13 a pixel
    // are 200 pixels, less the 10 above the line gives 190.
    m_view.lCaretY = 1300 + 2600;   // 200 pixels below the view's top
    FrmShowDocTabBar();
    const HWND hNew = FrmFloatingTabRow();
    ASSERT_NE(hNew, nullptr);
    EXPECT_FALSE(IsWindow(hOld));
    EXPECT_EQ(BarPlace(hNew).top, 190);
    EXPECT_NE(g_vwWnd.dwFlags & kVwWndObjectBalloon, 0u) << "the caret's next showing closes the balloon";

    // A caret above the view's top puts the bar at the top.
    m_view.lCaretY = 0;
    // The caret is now 1300 units above the view's top, which would give a negative place; the
    // result is held at 0.
    FrmShowDocTabBar();
    EXPECT_EQ(BarPlace(FrmFloatingTabRow()).top, 0);

    // Without a document the bar only goes.
    g_eng.pDocCur = nullptr;
    FrmShowDocTabBar();
    EXPECT_EQ(FrmFloatingTabRow(), nullptr);
}

TEST_F(DocTabBarTest, ScrollingSidewaysMovesTheRulerAndTheBarAndAlwaysClearsTheScrollBit)
{
    ASSERT_TRUE(FrmCreateDocTabBar(1300, FALSE));
    const HWND hBar = FrmFloatingTabRow();
    // The ruler's own tab row and the floating bar are separate windows with an origin each, so
    // both are followed.
    const HWND hRow = FrmRulerFrameInfo(m_hRuler)->hTabRow;

    // The view scrolled by less than a pixel: nothing moves. The document window passes -1, the
    // view's own origin.
    g_engCursorShown.dwMask = kRulerUpdTabScroll | kRulerUpdTabCompare;
    // 5 units are less than the 13 of one pixel. The tab row still records the exact origin, while
    // the ruler's origin and the bar's place stay as they were. Only the scroll bit is taken out
    // of the mask; the compare bit has to survive.
    m_view.lLeftPos = 5;
    FrmRulerScrollTo(m_hPane, -1);
    EXPECT_EQ(FrmTabRowInfo(hRow)->lOrigin, 5);
    EXPECT_EQ(FrmRulerFrameInfo(m_hRuler)->lOrigin, 0);
    EXPECT_EQ(BarPlace(hBar).left, 0);
    EXPECT_EQ(g_engCursorShown.dwMask, kRulerUpdTabCompare);

    // 1300 units: 100 pixels.
    g_engCursorShown.dwMask = kRulerUpdTabScroll;
    m_view.lLeftPos = 1300;
    FrmRulerScrollTo(m_hPane, -1);
    EXPECT_EQ(FrmTabRowInfo(hRow)->lOrigin, 1300);
    EXPECT_EQ(FrmRulerFrameInfo(m_hRuler)->lOrigin, 1300);
    EXPECT_EQ(FrmTabRowInfo(hBar)->lOrigin, 1300);
    // The bar moves against the scroll: 1300 units to the right put its left edge 100 pixels left
    // of the pane.
    EXPECT_EQ(BarPlace(hBar).left, -100);
    EXPECT_EQ(BarPlace(hBar).top, 90) << "only sideways";
    EXPECT_EQ(g_engCursorShown.dwMask, 0u);

    // A window without a ruler: nothing but the bit.
    m_info.rulerFrame = nullptr;
    g_engCursorShown.dwMask = kRulerUpdTabScroll;
    m_view.lLeftPos = 2600;
    FrmRulerScrollTo(m_hPane, -1);
    // The ruler is attached again before the checks. The tab row's origin is still 1300 although
    // the view stands at 2600, so the call did not touch it.
    m_info.rulerFrame = m_hRuler;
    EXPECT_EQ(FrmTabRowInfo(hRow)->lOrigin, 1300);
    EXPECT_EQ(g_engCursorShown.dwMask, 0u);
}

TEST_F(DocTabBarTest, TheTypeForNewTabsIsStoredOnlyWhenItIsOne)
{
    const HWND hRow = FrmRulerFrameInfo(m_hRuler)->hTabRow;
    // The setter returns the row's own state record, so the caller can go on with it directly.
    EXPECT_EQ(FrmTabBarSetNewType(hRow, 5), FrmTabRowInfo(hRow));
    EXPECT_EQ(FrmTabRowInfo(hRow)->nNewType, 5);
    // 8 and -1 lie outside the accepted types and are ignored; the earlier 5 must remain rather
    // than be reset or clamped.
    FrmTabBarSetNewType(hRow, 8);
    FrmTabBarSetNewType(hRow, -1);
    EXPECT_EQ(FrmTabRowInfo(hRow)->nNewType, 5);
}

}  // namespace
