// wndhelpers_test.cpp: the geometry of a document window's edge panes, the application bar's
// document buttons and the shared drawing objects.
#include "core/wndhelpers.h"

#include "frame/hostdlgstage.h"
#include "frame/partwindow.h"
#include "frame/appbar/appbar.h"
#include "bars/barseams.h"
#include "frame/activedocstage.h"
#include "bars/barsettings.h"
#include "objects/seams.h"
#include "platform/afx/oleinsert.h"
#include "buildpaths.h"
#include "core/app.h"
#include "platform/afx/doc.h"
#include "dialogs/21/modelessseams.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wres/resformat.h"
#include "platform/path.h"
#include "support/testhome.h"
#include "platform/win/heap.h"
#include "platform/maker/wres/wres.h"
#include "docwnd/dragdrop.h"
#include "docwnd/facingpages.h"
#include "docwnd/contextmenu.h"
#include "core/linkwnd.h"
#include "core/settingreaders.h"
#include "platform/maker/wutl/linkwnd.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "support/seamcalls.h"
#include "frame/mainlayout.h"
#include "frame/paneseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <optional>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

// Stands at global scope because googletest finds PrintTo by argument-dependent lookup; a failed
// rectangle comparison then shows as (x, y, cx, cy).
void PrintTo(const FRMXYWH& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.cx << ", " << r.cy << ")";
}

namespace {

constexpr char kClass[] = "WndHelpersTest";

// Adds no behaviour of its own. The tests call the layout helpers directly, so whatever moves or
// shows a window of this class comes from the helper under test or from the test itself.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Pass 0 for dwVisible to get a hidden child. The page buttons are made that way, so that a test
// can see the helper show them.
HWND Child(HWND hParent, int x, int y, int cx, int cy, DWORD dwVisible = WS_VISIBLE)
{
    return CreateWindowExA(0, kClass, "", WS_CHILD | dwVisible, x, y, cx, cy, hParent, nullptr, nullptr, nullptr);
}

// Reads the window's own style bit instead of calling IsWindowVisible, which would also answer
// false for a shown child of a hidden parent.
bool Visible(HWND hWnd) { return (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// A child's rectangle in its parent's client coordinates, as position and size.
FRMXYWH PlaceOf(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    // A null source window means screen coordinates. The count of 2 makes the call treat the RECT
    // as two points, so both corners move to the parent's client area together.
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<LPPOINT>(&rc), 2);
    return FRMXYWH{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}


// A document frame with its record, a browse pane (with its record, scroll bar and six page
// buttons) and a horizontal pane, and metrics that give round thresholds.
class WndHelpersTest : public ::testing::Test {
protected:
    CHostDlgStage m_hostDlg;   // the record every window outside a frame finds
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        // These values must be set before a helper computes with them. An edge of 2 explains the
        // recurring differences in the expected rectangles, such as a scroll bar 18 wide in a pane
        // 20 wide, and the other three add up to the browse pane's thresholds.
        PlatSetSystemMetric(SM_CXEDGE, 2);
        PlatSetSystemMetric(SM_CYEDGE, 2);
        PlatSetSystemMetric(SM_CYMIN, 20);
        PlatSetSystemMetric(SM_CYVTHUMB, 10);
        PlatSetSystemMetric(SM_CYVSCROLL, 15);
        // Per-window extras are dropped both here and in TearDown, so that a bottom pane height,
        // strip height or tracker position set by one test does not reach the next.
        FrmWndExtraReset();
        g_nFrmPageButtonHeight = 16;   // three buttons: 48
        m_hFrame = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
        m_hVPane = Child(m_hFrame, 280, 0, 20, 300);
        m_hHPane = Child(m_hFrame, 0, 370, 280, 30);
        m_rec = FRMPANEREC{};
        m_rec.aw[kFrmPaneWordScrollBar] = reinterpret_cast<LONG_PTR>(Child(m_hVPane, 0, 0, 10, 10));
        m_rec.aw[kFrmPaneWordShown] = 1;
        for (int i = 0; i < kFrmPaneButtons; ++i) {
            m_aButtons[i].hWnd = Child(m_hVPane, 0, 0, 10, 10, 0);
            // The record holds the address of a fixture member, not a copy, so m_aButtons must
            // outlive the pane's use of it. Button i sits at word kFrmPaneWordButton0 + 2 * i:
            // button 3, for example, is six words after button 0, and the words between stay zero.
            m_rec.aw[kFrmPaneWordButton0 + 2 * i] = reinterpret_cast<LONG_PTR>(&m_aButtons[i]);
        }
        // The helpers find the browse pane's record through the pane's user data. A pane without
        // this step counts as one without a record, which the layout test uses for its bare pane.
        FrmSetUserData(m_hVPane, reinterpret_cast<LONG_PTR>(&m_rec));
        m_view = VIEWSTATE{};
        m_view.ops = &VwViewOpsTemplate();   // scrolling moves the positions
        m_view.wKind = kVwKindScreen;
        m_view.wButtons = 1;
        m_info = DOCWNDINFO{};
        m_info.frameWnd = m_hFrame;
        m_info.vBar = m_hVPane;
        m_info.hBar = m_hHPane;
        m_info.view = &m_view;
        m_hostDlg.Show(&m_info);
        // This height is taken off the browse pane as well; it is the 10 in SetScrollHeight, and
        // the two must change together.
        FrmWndExtra(m_hFrame)->nBottomPaneHeight = 10;
    }
    void TearDown() override
    {
        // Destroying the frame takes its child panes and buttons with it while the fixture's
        // records still exist. The shared globals are put back only afterwards.
        DestroyWindow(m_hFrame);
        FrmWndExtraReset();
        PlatSysInfoReset();
        // The document pane test switches this process-wide setting off, and later tests that
        // expect room for the browse pane need it on.
        g_appDisplaySettings.fVerticalScrollBar = 1;
        BarDocButtonsFree();
    }
    // Sizes the browse pane so that its scroll-bar rectangle, before the buttons, is cy high:
    // the client height less two edges, the bottom pane and two more edges.
    void SetScrollHeight(int cy) { MoveWindow(m_hVPane, 280, 0, 20, cy + 2 * 2 + 10 + 2 * 2, FALSE); }

    HWND m_hFrame = nullptr;
    HWND m_hVPane = nullptr;
    HWND m_hHPane = nullptr;
    FRMPANEREC m_rec{};
    FRMPANEBUTTON m_aButtons[kFrmPaneButtons]{};
    VIEWSTATE m_view{};
    DOCWNDINFO m_info{};
};

// One case for FrmBrowsePaneRect: the pane's state before the call, then the flag, result and
// rectangle expected after it. The call both computes the rectangle and updates the record's shown
// flag, so both are checked.
struct BROWSEROW {
    const char* name;
    int nLayout;
    BOOL fShownBefore;
    int cy;                  // the scroll bar's height before the buttons
    WORD wKind;
    WORD wButtons;
    BOOL fShownAfter;
    // The layout number when room was taken for the buttons, otherwise -1. Layout 3 gives -1
    // although its flag becomes TRUE, so the result cannot be derived from the flag alone.
    int nResult;
    FRMXYWH rect;            // the pane is 20 wide: the scroll bar 18
    bool abVisible[kFrmPaneButtons];   // after, for rows that change the flag
};

// The threshold has a dead point that keeps the buttons from flickering during a resize: hidden
// buttons appear only above 108, shown ones go only below 108, and at exactly 108 the former state
// stays. Past the threshold 48 is taken off per row of buttons: 109 leaves 61, and 157 with both
// rows also leaves 61.
TEST_F(WndHelpersTest, BrowsePaneShowsItsButtonsOnlyPastTheThreshold)
{
    // Thresholds: 20 + 10 + 2 x 15 + 48 = 108, and 156 for both rows of buttons.
    const bool kNone[6] = {false, false, false, false, false, false};
    // Buttons 0 to 2 form the row below the scroll bar and 3 to 5 the row above it. A row above
    // also pushes the bar down by 48, from y = 2 to y = 50.
    const bool kLower[6] = {true, true, true, false, false, false};
    const bool kUpper[6] = {false, false, false, true, true, true};
    const bool kAll[6] = {true, true, true, true, true, true};
    const BROWSEROW rows[] = {
        {"below, hidden, under the threshold", 0, FALSE, 100, 2, 1, FALSE, -1, {0, 2, 18, 100}, {}},
        {"below, hidden, at the threshold stays hidden", 0, FALSE, 108, 2, 1, FALSE, -1, {0, 2, 18, 108}, {}},
        {"below, hidden, past the threshold shows", 0, FALSE, 109, 2, 1, TRUE, 0, {0, 2, 18, 61}, {}},
        {"below, shown, at the threshold stays shown", 0, TRUE, 108, 2, 1, TRUE, 0, {0, 2, 18, 60}, {}},
        {"below, shown, under the threshold hides", 0, TRUE, 107, 2, 1, FALSE, -1, {0, 2, 18, 107}, {}},
        {"above, hidden, past the threshold shows", 1, FALSE, 109, 2, 1, TRUE, 1, {0, 50, 18, 61}, {}},
        {"both, hidden, at the threshold stays hidden", 2, FALSE, 156, 2, 1, FALSE, -1, {0, 2, 18, 156}, {}},
        {"both, hidden, past the threshold shows", 2, FALSE, 157, 2, 1, TRUE, 2, {0, 50, 18, 61}, {}},
        {"view kind 12 hides shown buttons", 0, TRUE, 300, 12, 1, FALSE, -1, {0, 2, 18, 300}, {}},
        {"button word 0 hides shown buttons", 2, TRUE, 300, 2, 0, FALSE, -1, {0, 2, 18, 300}, {}},
        {"another layout only records the flag", 3, FALSE, 300, 2, 1, TRUE, -1, {0, 2, 18, 300}, {}},
    };
    // Matched to the rows by position, so a row added or moved above needs the same change here.
    // The null entry belongs to the row whose flag is TRUE before and after: the loop has hidden
    // the windows beforehand, so their visibility is not compared there.
    const bool* apVisible[] = {kNone, kNone, kLower, nullptr, kNone, kUpper, kNone, kAll, kNone, kNone, kNone};
    int iRow = 0;
    for (const BROWSEROW& row : rows) {
        SCOPED_TRACE(row.name);
        const bool* pVisible = apVisible[iRow++];
        m_rec.aw[kFrmPaneWordLayout] = row.nLayout;
        m_rec.aw[kFrmPaneWordButtonsShown] = row.fShownBefore;
        // Hidden for each row whatever the flag says, so that a visible button afterwards was
        // shown by this call and is not left over from the row before.
        for (const FRMPANEBUTTON& b : m_aButtons)
            ShowWindow(b.hWnd, SW_HIDE);
        m_view.wKind = row.wKind;
        m_view.wButtons = row.wButtons;
        // A row height of 100 makes the pane 118 high: 100, two edges of 2, the bottom pane's 10
        // and two more edges. The row's cy is therefore the height the helper compares with the
        // threshold.
        SetScrollHeight(row.cy);
        FRMXYWH r{};
        EXPECT_EQ(FrmBrowsePaneRect(m_hVPane, &r), row.nResult);
        EXPECT_EQ(r, row.rect);
        EXPECT_EQ(FrmPaneButtonsShown(m_hVPane), row.fShownAfter);
        if (pVisible == nullptr)
            continue;
        for (int i = 0; i < kFrmPaneButtons; ++i)
            EXPECT_EQ(Visible(m_aButtons[i].hWnd), pVisible[i]) << "button " << i;
    }
}

// With both rows of buttons, 200 less 2 x 48 leaves a scroll bar 104 high at y = 50. The lower row
// starts where the bar ends, at 154, and the upper row at the edge, at 2, each button 16 further
// down.
TEST_F(WndHelpersTest, LayingOutTheBrowsePanePutsTheButtonsRoundTheScrollBar)
{
    m_rec.aw[kFrmPaneWordLayout] = kFrmPaneLayoutBoth;
    SetScrollHeight(200);
    FrmLayoutBrowsePane(m_hVPane);
    ASSERT_TRUE(FrmPaneButtonsShown(m_hVPane));
    EXPECT_EQ(PlaceOf(FrmPaneScrollBar(m_hVPane)), (FRMXYWH{0, 50, 18, 104}));
    // Indexed by button number, not by position on the screen: the first three are the lower row
    // and the last three the upper one.
    const int ayExpected[kFrmPaneButtons] = {154, 170, 186, 2, 18, 34};
    for (int i = 0; i < kFrmPaneButtons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PlaceOf(m_aButtons[i].hWnd), (FRMXYWH{0, ayExpected[i], 18, 16}));
        EXPECT_TRUE(Visible(m_aButtons[i].hWnd));
    }
    // A pane without a record lays out nothing and does not fail.
    const HWND hBare = Child(m_hFrame, 0, 0, 20, 100);
    FrmLayoutBrowsePane(hBare);
    EXPECT_EQ(FrmPaneScrollBar(hBare), nullptr);
}

// The browse pane's 20 comes off the width only when the pane's record says it is shown and the
// setting is on, which gives 258; either one alone leaves 278. The height is the pane's 30 less
// one edge.
TEST_F(WndHelpersTest, DocPaneLeavesRoomForTheEdgesAndTheShownBrowsePane)
{
    struct ROW { const char* name; LONG_PTR shown; BOOL fSetting; int cx; };
    const ROW rows[] = {
        {"browse pane shown", 1, TRUE, 280 - 2 - 20},
        {"setting off", 1, FALSE, 280 - 2},
        {"browse pane not shown", 0, TRUE, 280 - 2},
    };
    const HWND hChild = Child(m_hHPane, 0, 0, 5, 5);
    // For this pane the user data is the child window itself, not a record as in the browse pane.
    // FrmFitPaneChild moves that window to the rectangle FrmDocPaneRect gives.
    FrmSetUserData(m_hHPane, reinterpret_cast<LONG_PTR>(hChild));
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_rec.aw[kFrmPaneWordShown] = row.shown;
        g_appDisplaySettings.fVerticalScrollBar = row.fSetting ? 1 : 0;
        FRMXYWH r{};
        FrmDocPaneRect(m_hHPane, &r);
        EXPECT_EQ(r, (FRMXYWH{2, 0, row.cx, 28}));
        FrmFitPaneChild(m_hHPane);
        EXPECT_EQ(PlaceOf(hChild), r);
    }
}

// The strip is one pixel less than the stored height: 20 gives 19, placed at 400 - 19 = 381.
TEST_F(WndHelpersTest, StatusLineIsTheBottomStripOfTheClientArea)
{
    g_appDrawObjects.cyStatusLine = 20;
    FRMXYWH r{};
    FrmStatusLineRect(&m_info, &r);
    EXPECT_EQ(r, (FRMXYWH{0, 381, 300, 19}));
    // The height is part of the shared drawing state and not reset by the fixture, so the test
    // puts it back itself.
    g_appDrawObjects.cyStatusLine = 0;
}

TEST_F(WndHelpersTest, MoveOrDeferMovesAtOnceOrInTheBatch)
{
    const HWND hA = Child(m_hFrame, 0, 0, 5, 5);
    FrmMoveOrDefer(nullptr, hA, FRMXYWH{1, 2, 30, 40});
    EXPECT_EQ(PlaceOf(hA), (FRMXYWH{1, 2, 30, 40}));
    HDWP hdwp = BeginDeferWindowPos(1);
    // The batch handle goes by address because DeferWindowPos can return a different handle, or
    // null on failure. The caller must end the batch with the handle it holds after the call, not
    // with the one it began with.
    FrmMoveOrDefer(&hdwp, hA, FRMXYWH{5, 6, 7, 8});
    ASSERT_NE(hdwp, nullptr);
    EXPECT_EQ(PlaceOf(hA), (FRMXYWH{1, 2, 30, 40})) << "a deferred move waits for the batch";
    EndDeferWindowPos(hdwp);
    EXPECT_EQ(PlaceOf(hA), (FRMXYWH{5, 6, 7, 8}));
}

// The atom doubles as the mark that the class is registered: a non-zero atom makes the function
// answer TRUE without trying again. Each class therefore needs one atom variable that lives as
// long as the registration.
TEST_F(WndHelpersTest, ClassIsRegisteredOnceAndItsAtomKept)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "WndHelpersOnce";
    ATOM atom = 0;
    ASSERT_TRUE(EngRegisterClassOnce(&atom, &wc));
    const ATOM atomFirst = atom;
    EXPECT_NE(atomFirst, 0);
    EXPECT_TRUE(EngRegisterClassOnce(&atom, &wc)) << "a second registration would fail; none is tried";
    EXPECT_EQ(atom, atomFirst);
    // A fresh zero atom hides the earlier registration from the function, so it really tries and
    // fails on the duplicate name.
    ATOM atomOther = 0;
    EXPECT_FALSE(EngRegisterClassOnce(&atomOther, &wc)) << "the class exists already";
    UnregisterClassA("WndHelpersOnce", nullptr);
}

// An item's width is the bar's width divided by the number of items, less 4 when there is more
// than one, then held between the minimum and maximum. Of 300, four items get 75 - 4 = 71; two
// would get 146 and are held at 120; ten would get 26 and are raised to 40.
TEST_F(WndHelpersTest, DocumentButtonsShareTheBarWidth)
{
    g_barAppGeometry = BARAPPGEOMETRY{5, 3, 300, 20, 40, 120, 4, 2};
    // The numbers are the first item's left and top and the items' height. They return below in
    // the rectangle of item 2, whose top is 2 and bottom 2 + 18 = 20.
    BARDOCBUTTONS* pList = BarDocButtonsInit(m_hFrame, nullptr, 10, 2, 18, 0);
    ASSERT_EQ(pList, BarDocButtons());
    EXPECT_EQ(pList->cxItem, 1);
    EXPECT_EQ(pList->cxGap, 1);
    BarDocButtonsResize(0);
    EXPECT_EQ(pList->cxItem, 1) << "no items: nothing to share";

    struct ROW { const char* name; int nItems; int cxItem; };
    const ROW rows[] = {
        {"one item: no gap, clamped to the maximum", 1, 120},
        {"two items clamped to the maximum", 2, 120},
        {"four items", 4, 71},
        {"ten items clamped to the minimum", 10, 40},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The list only grows from row to row, so the rows must stay in rising order of item
        // count. The made-up window handles start at 1, which keeps them distinct and not null.
        while (static_cast<int>(pList->items.size()) < row.nItems)
            pList->items.push_back(new BARDOCITEM{reinterpret_cast<HWND>(pList->items.size() + 1), ""});
        BarDocButtonsResize(0);
        EXPECT_EQ(pList->cxItem, row.cxItem);
    }
    g_barAppGeometry.cxItemMin = 1;
    g_barAppGeometry.cxTotal = 1000;
    // The argument 1 suppresses the resize. With the new total of 1000 and minimum of 1 the width
    // would otherwise become 96, so the unchanged 40 shows that nothing was computed.
    BarDocButtonsResize(1);
    EXPECT_EQ(pList->cxItem, 40) << "suppressed";

    g_barAppGeometry.cxItemMax = 1000;
    BarDocButtonsResize(0);   // ten items: 100 - 4
    RECT rc{};
    // Items are spaced by their width plus the list's gap of 1, not by the 4 taken off when the
    // width was shared: item 2 starts at 10 + 2 x 97 = 204 and ends at 300.
    BarDocButtonRect(2, &rc);
    EXPECT_EQ(rc.left, 10 + 2 * (96 + 1));
    EXPECT_EQ(rc.right, rc.left + 96);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.bottom, 20);

    FRMXYWH area{};
    // The area is four pixels wider and higher than the bar's 1000 by 20, while its origin stays
    // at (5, 3).
    BarDocButtonsArea(&area);
    EXPECT_EQ(area, (FRMXYWH{5, 3, 1004, 24}));

    // The third argument is the height, not a width. The width of an item comes from the sharing
    // above.
    BarDocButtonsPlace(7, 8, 9, 10, TRUE);
    EXPECT_EQ(pList->left, 7);
    EXPECT_EQ(pList->height, 9);
    // The geometry is global, so it is emptied again for the tests that set up their own.
    g_barAppGeometry = BARAPPGEOMETRY{};
}

// The text goes to the item whose window matches the handle, and an unknown window changes
// nothing. The handles here are only keys for that search; no such windows are created.
TEST_F(WndHelpersTest, DocumentButtonTextIsCutAt300Characters)
{
    g_barAppGeometry = BARAPPGEOMETRY{0, 0, 300, 20, 10, 500, 4, 2};
    BARDOCBUTTONS* pList = BarDocButtonsInit(m_hFrame, nullptr, 0, 0, 18, 0);
    const HWND hDoc = reinterpret_cast<HWND>(0x42);
    pList->items.push_back(new BARDOCITEM{hDoc, "old"});
    const std::string strLong(400, 'x');
    BarSetDocButtonText(strLong.c_str(), hDoc);
    EXPECT_EQ(std::string(pList->items[0]->szText), std::string(300, 'x'));
    EXPECT_EQ(pList->cxItem, 300) << "setting a text resizes the items";
    BarSetDocButtonText("other", reinterpret_cast<HWND>(0x43));
    EXPECT_EQ(std::string(pList->items[0]->szText), std::string(300, 'x')) << "a window without a button";
    BarSetDocButtonText("short", hDoc);
    EXPECT_STREQ(pList->items[0]->szText, "short");
    g_barAppGeometry = BARAPPGEOMETRY{};
}

TEST_F(WndHelpersTest, BarBrushAndPenTakeTheButtonColoursAndAreRemadeWithThem)
{
    // Frees whatever earlier code left in the shared drawing state, so that the first row starts
    // without a brush or pen.
    AppFreeDrawObjects();
    struct ROW { const char* name; COLORREF crFace; COLORREF crShadow; };
    const ROW rows[] = {
        {"first colours", RGB(0xC0, 0xC0, 0xC0), RGB(0x80, 0x80, 0x80)},
        {"changed colours", RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatSetSysColor(COLOR_BTNFACE, row.crFace);
        PlatSetSysColor(COLOR_BTNSHADOW, row.crShadow);
        // Called again for the second row without freeing first, so the function itself has to
        // replace a brush and pen that carry the old colours.
        AppInitSysColorObjects();
        LOGBRUSH lb{};
        // GetObject returns the number of bytes it wrote. Comparing that with the structure's size
        // also catches a null handle or one of another kind before the fields are read.
        ASSERT_EQ(GetObjectA(g_appDrawObjects.hbrBtnFace, sizeof lb, &lb), int(sizeof lb));
        EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
        EXPECT_EQ(lb.lbColor, row.crFace);
        LOGPEN lp{};
        ASSERT_EQ(GetObjectA(g_appDrawObjects.hpenBtnShadow, sizeof lp, &lp), int(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
        EXPECT_EQ(lp.lopnWidth.x, 1);
        EXPECT_EQ(lp.lopnColor, row.crShadow);
    }
    AppFreeDrawObjects();
    PlatSysInfoReset();
}

TEST_F(WndHelpersTest, MenuFontIsRemadeOnlyWhenItChanges)
{
    AppFreeDrawObjects();
    // Another interface font than the chosen one (the default) is current before.
    (void)FrmSetInterfaceFont(kFrmFontLarger, FALSE);
    // Checks the starting point: if the stock font were already current, the later comparison
    // would hold even when AppInitSysColorObjects selected nothing.
    ASSERT_NE(FrmInterfaceFont(), GetStockObject(DEFAULT_GUI_FONT));
    AppInitSysColorObjects();
    ASSERT_NE(g_appDrawObjects.hMenuFont, nullptr);
    ASSERT_NE(g_appDrawObjects.hbrBtnFace, nullptr);
    ASSERT_NE(g_appDrawObjects.hpenBtnShadow, nullptr);
    EXPECT_EQ(FrmInterfaceFont(), GetStockObject(DEFAULT_GUI_FONT))
        << "a new menu font selects the chosen interface font again";
    EXPECT_GT(g_appDrawObjects.tmMenu.tmHeight, 0);

    const HDC hdc = GetDC(nullptr);
    // AppRefreshMenuFont answers 1 when it made a new font and 0 when the system's menu font still
    // equals the stored one. The test takes it through unchanged, changed and unchanged again; the
    // last 0 shows that the new description was stored.
    EXPECT_EQ(AppRefreshMenuFont(hdc), 0) << "unchanged";
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    ncm.lfMenuFont.lfHeight -= 6;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    // Read before the refresh, because the call overwrites the metrics in place.
    const LONG tmBefore = g_appDrawObjects.tmMenu.tmHeight;
    EXPECT_EQ(AppRefreshMenuFont(hdc), 1);
    EXPECT_EQ(g_appDrawObjects.lfMenu.lfHeight, ncm.lfMenuFont.lfHeight);
    EXPECT_NE(g_appDrawObjects.tmMenu.tmHeight, tmBefore);
    EXPECT_EQ(AppRefreshMenuFont(hdc), 0);
    ReleaseDC(nullptr, hdc);
    AppFreeDrawObjects();
}

TEST_F(WndHelpersTest, StatusLineHeightFollowsTheStatusFontAndDialogUnits)
{
    const HDC hdc = GetDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, FrmStatusFont());
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    // The former font goes back in before the DC is released, so that the status font is not left
    // selected in it.
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    const int cyUnit = HIWORD(GetDialogBaseUnits());
    EXPECT_EQ(AppInitStatusLine(), 1);
    // The division comes before the doubling, so the margin is a whole number of vertical dialog
    // units. With a font 13 high and a base unit of 16, for example, this is max(16, 17) + 2 x 2 =
    // 21; a base unit of 15 would add 2, not 3.
    EXPECT_EQ(g_appDrawObjects.cyStatusLine, std::max<int>(tm.tmHeight + 3, 17) + 2 * (cyUnit / 8));
    AppFreeDrawObjects();
}

}  // namespace

namespace {

// The current document window is the fixture's frame, the main window a separate one.
class FileNameTitleTest : public WndHelpersTest {
protected:
    void SetUp() override
    {
        WndHelpersTest::SetUp();
        // The suffix strings and the text that reserves title room are loaded by number, so the
        // string file must be in use before a title is drawn.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hOldMain = g_hWndMain;
        // A main window apart from the document frame keeps the two roles distinct: title text is
        // measured in the main window's DC, but the title is set on the document frame.
        g_hWndMain = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        // The current record is a fixture member and points to the frame, so it is withdrawn
        // before the base class destroys that frame.
        FrmSetCurDocWndInfo(nullptr);
        DestroyWindow(g_hWndMain);
        g_hWndMain = m_hOldMain;
        WresReset();
        WndHelpersTest::TearDown();
    }
    std::string Title()
    {
        char sz[1024] = "";
        GetWindowTextA(m_hFrame, sz, sizeof sz);
        return sz;
    }
    // The width room the title leaves the name in the main window's DC.
    int Room(const std::string& strSuffix)
    {
        const HDC hdc = GetDC(g_hWndMain);
        SIZE a{}, b{};
        const std::string strRoom = WresLoadText(kWresModuleLanguage, kAppStrTitleRoom);
        GetTextExtentPoint32A(hdc, strRoom.data(), int(strRoom.size()), &a);
        GetTextExtentPoint32A(hdc, strSuffix.data(), int(strSuffix.size()), &b);
        ReleaseDC(g_hWndMain, hdc);
        // Holds only for the fixture's frame width of 300: 300 - 4 x 10 = 260, less the reserved
        // text and the suffix. The limit at zero covers just the first part, so a long suffix can
        // still make the result negative.
        return std::max(0, 300 - 4 * GetSystemMetrics(SM_CYVTHUMB)) - a.cx - b.cx;
    }
    HWND m_hOldMain = nullptr;
};

// A string number of 0 means no string. The parentheses appear when at least one string is given
// and the dash only between two. The stored title length counts the name alone, 7 for "/d/a.qm",
// so that the name can be told from its suffix.
TEST_F(FileNameTitleTest, SuffixNamesTheNonZeroStrings)
{
    const std::string strA = WresLoadText(kWresModuleLanguage, 5477);
    const std::string strB = WresLoadText(kWresModuleLanguage, 5497);
    ASSERT_FALSE(strA.empty());
    ASSERT_FALSE(strB.empty());
    struct ROW { const char* name; UINT u1; UINT u2; std::string strSuffix; };
    const ROW rows[] = {
        {"none", 0, 0, ""},
        {"first only", 5477, 0, " (" + strA + ")"},
        {"second only", 0, 5497, " (" + strB + ")"},
        {"both", 5477, 5497, " (" + strA + " - " + strB + ")"},
    };
    MoveWindow(m_hFrame, 0, 0, 2000, 400, FALSE);   // room for the longest suffix
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        AppDrawFileNameText("/d/a.qm.", 0, row.u1, row.u2);
        EXPECT_EQ(Title(), "/d/a.qm" + row.strSuffix) << "the trailing full stop is dropped";
        EXPECT_EQ(m_info.titleLength, 7u);
    }
}

// Two separate conditions lead to shortening: a length of 80 characters or more, and a width
// greater than the room left in the title. The tests sit on both sides of the length limit, at 80
// and 79.
TEST_F(FileNameTitleTest, LongOrWidePathsAreShortenedButDocumentManagementPathsNever)
{
    const std::string str80 = "/" + std::string(38, 'a') + "/" + std::string(40, 'b');
    ASSERT_EQ(str80.size(), 80u);
    // 248 characters long, well past the limit, so only the prefix can be what keeps it whole. A
    // suffix is added too, which is why the title is compared only over the length of the path.
    const std::string strOdma = "::ODMA/" + std::string(200, 'c') + "/" + std::string(40, 'd');
    // The window is 300 pixels wide: 80 narrow characters fit; a 79-character path is kept.
    const HDC hdc = GetDC(g_hWndMain);
    SIZE size{};
    GetTextExtentPoint32A(hdc, "iiii", 4, &size);
    ReleaseDC(g_hWndMain, hdc);

    AppDrawFileNameText(str80.c_str(), 0, 0, 0);
    const HDC hdcMain = GetDC(g_hWndMain);
    // The expected title comes from the same shortening function with the room worked out
    // independently, so this checks the DC and the width passed to it rather than the way it
    // abbreviates.
    EXPECT_EQ(Title(), SquashFilename(str80.c_str(), hdcMain, Room("")));
    ReleaseDC(g_hWndMain, hdcMain);
    EXPECT_NE(Title(), str80) << "80 characters are shortened";
    EXPECT_EQ(m_info.titleLength, Title().size());

    const std::string strNarrow = std::string(79, 'i');
    AppDrawFileNameText(strNarrow.c_str(), 0, 0, 0);
    // The width is estimated from four measured letters: if they take 12 pixels, 79 take 12 x 79 /
    // 4 = 237. The title is compared only when the estimate fits, since the result depends on the
    // font in use.
    if (size.cx * 79 / 4 < Room("")) {
        EXPECT_EQ(Title(), strNarrow) << "79 narrow characters that fit are kept";
    }

    AppDrawFileNameText(strOdma.c_str(), 0, 5477, 0);
    EXPECT_EQ(Title().substr(0, strOdma.size()), strOdma);
    EXPECT_EQ(m_info.titleLength, strOdma.size());
}

// One call feeds three places: the frame's title, the document button, which gets the full path,
// and the active document, whose title is the file name alone.
TEST_F(FileNameTitleTest, ActiveDocumentAndDocumentButtonGetTheirParts)
{
    CDocument doc;
    g_barAppGeometry = BARAPPGEOMETRY{0, 0, 300, 20, 10, 500, 4, 2};
    {
        // The document is the active view's, in a main frame of the test's own (whose teardown
        // frees the document buttons).
        CActiveDocStage stage(&doc);
        ASSERT_TRUE(stage.Ok());
        BARDOCBUTTONS* pList = BarDocButtonsInit(m_hFrame, nullptr, 0, 0, 18, 0);
        // The item carries the frame's handle because the button text is looked up by the current
        // document window.
        pList->items.push_back(new BARDOCITEM{m_hFrame, ""});
        AppDrawFileNameText("/x/y/report.qm", 0, 0, 0);
        EXPECT_STREQ(pList->items[0]->szText, "/x/y/report.qm");
    }
    EXPECT_STREQ(doc.GetTitle(), "report.qm");
    g_barAppGeometry = BARAPPGEOMETRY{};

    // Without a current document window no title is set.
    FrmSetCurDocWndInfo(nullptr);
    // A marker text, so that the test can tell a title left alone from one that was set to
    // something else or emptied.
    SetWindowTextA(m_hFrame, "kept");
    AppDrawFileNameText("/x/y/other.qm", 0, 0, 0);
    EXPECT_EQ(Title(), "kept");
}

}  // namespace

namespace {

constexpr char kPaneClass[] = "WndHelpersHPane";

// The fixture's horizontal pane runs the pane procedure; its view shows 5000 of 20000 units
// from 3000.
class HScrollPaneTest : public WndHelpersTest {
protected:
    void SetUp() override
    {
        WndHelpersTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrmHScrollPaneProc;
        wc.lpszClassName = kPaneClass;
        RegisterClassA(&wc);
        m_hPane = CreateWindowExA(0, kPaneClass, "", WS_CHILD | WS_VISIBLE, 0, 370, 280, 30, m_hFrame, nullptr,
                                  nullptr, nullptr);
        m_info.hBar = m_hPane;
        m_view.lVisibleWidth = 5000;
        m_view.lDocWidth = 20000;
        m_view.lLeftPos = 3000;
        // Creating the pane may already have recorded calls; the record is emptied so that a test
        // sees only what its own messages cause.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        WndHelpersTest::TearDown();
        // Comes after the base teardown, because a window class cannot be unregistered while one
        // of its windows exists, and the pane goes only with the frame.
        UnregisterClassA(kPaneClass, nullptr);
    }
    // Reading also empties the record, so each call returns what was recorded since the one
    // before. Every entry is the name and its value in one string, which lets a test compare order
    // and arguments at once.
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        EngSeamCallsClear();
        return v;
    }
    HWND m_hPane = nullptr;
};

// A line is 200 units and a page is the visible width of 5000. The position is held inside the
// document: a page left from 3000 stops at 0, and the right edge is 20000 - 5000 = 15000, where
// the last column is just visible.
TEST_F(HScrollPaneTest, ScrollCodesMoveTheViewByTheirDistance)
{
    struct ROW { const char* name; int nCode; LONG dx; LONG lLeftAfter; };
    const ROW rows[] = {
        {"line left", SB_LINELEFT, -200, 2800},
        {"line right", SB_LINERIGHT, 200, 3200},
        {"page left, held at the document's left edge", SB_PAGELEFT, -5000, 0},
        {"page right", SB_PAGERIGHT, 5000, 8000},
        {"to the left edge", SB_LEFT, -3000, 0},
        {"to the right edge", SB_RIGHT, 20000 - 5000 - 3000, 15000},
        {"end of scroll", SB_ENDSCROLL, 0, 3000},
        {"unknown code", 99, 0, 3000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_view.lLeftPos = 3000;
        // A recognisable cursor is set first, so that one left behind by the scroll would be
        // noticed.
        const HCURSOR hBefore = SetCursor(LoadCursorA(nullptr, IDC_CROSS));
        SendMessageA(m_hPane, WM_HSCROLL, MAKEWPARAM(row.nCode, 0), 0);
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(m_view.lLeftPos, row.lLeftAfter);
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_CROSS)) << "the wait cursor is taken away again";
        SetCursor(hBefore);
    }
    // A thumb code's position is absolute, so the distance is that position less the current one:
    // 4500 - 3000 = 1500. This relies on the last row leaving the view at 3000.
    EXPECT_EQ(FrmHScrollDistance(m_view, SB_THUMBTRACK, 4500), 1500);
    EXPECT_EQ(FrmHScrollDistance(m_view, SB_THUMBPOSITION, 0), -3000);
}

// Scrolling repaints the page area and wipes out the guide line of a ruler drag in progress, so
// the scroll has to draw it again. The pixels of the frame's surface are checked, since the flag
// in the guide record stays 1 either way.
TEST_F(HScrollPaneTest, ScrollRefreshesThePageViewAndRedrawsAnActiveRulerFeedback)
{
    m_info.paneWnd = m_hFrame;
    FrmWndExtra(m_hFrame)->nPaneLayout = 1;
    // A margin guide of a ruler drag shows at x = 50 of the pane.
    const HWND hRuler = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRulerFrameId)), nullptr, nullptr);
    FRMRULERFRAME guides{nullptr, nullptr, nullptr, nullptr, 0, 50, kRulerNoGuide, 1, 0, 0};
    // The ruler window refers to a record on this function's stack, so the link is cut before the
    // window is destroyed and before the function returns.
    SetWindowLongPtrA(hRuler, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&guides));
    m_info.rulerFrame = hRuler;
    FrmSetCurDocWndInfo(&m_info);
    SendMessageA(m_hPane, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_TRUE(Calls().empty()) << "the panes repaint through the window layer, no stand-in";
    EXPECT_EQ(m_view.lLeftPos, 3200);
    // The repaint covered the guide; it is drawn again in its column and nowhere else.
    cairo_surface_t* pSurface = WndGetSurface(m_hFrame);
    ASSERT_NE(pSurface, nullptr);
    // The background is sampled ten pixels right of the guide, at a height the guide's column is
    // also checked at. Any other colour in column 50 then counts as the line, and column 51 must
    // have none.
    const COLORREF crBack = PixAt(pSurface, 60, 100);
    EXPECT_GT(PixCountIf(pSurface, RECT{50, 0, 51, 360}, [crBack](COLORREF cr) { return cr != crBack; }), 0);
    EXPECT_EQ(PixCountIf(pSurface, RECT{51, 0, 52, 360}, [crBack](COLORREF cr) { return cr != crBack; }), 0);
    EXPECT_EQ(guides.fMarginGuide, 1);
    SetWindowLongPtrA(hRuler, GWLP_USERDATA, 0);
    DestroyWindow(hRuler);
    m_info.rulerFrame = nullptr;
}

// The help message is answered only when the request has flag 0x10 set; without it, or with a null
// request, the answer is 0 and the request's context stays as it was.
TEST_F(HScrollPaneTest, PaneAnswersHelpMenuAndSize)
{
    const UINT uHelp = WutlLinkHelpMessage();
    // The message number is obtained at run time. If it were 0, the sends below would reach the
    // pane as an empty message and check nothing.
    ASSERT_NE(uHelp, 0u);
    LINKHELPREQ req{};
    req.bFlags = 0x10;
    EXPECT_EQ(SendMessageA(m_hPane, uHelp, kHelpContext, reinterpret_cast<LPARAM>(&req)), kFrmHelpContextFound);
    EXPECT_EQ(req.dwContext, kFrmPaneHelpContext);
    LINKHELPREQ reqNoFlag{};
    EXPECT_EQ(SendMessageA(m_hPane, uHelp, kHelpContext, reinterpret_cast<LPARAM>(&reqNoFlag)), 0);
    EXPECT_EQ(reqNoFlag.dwContext, 0u);
    EXPECT_EQ(SendMessageA(m_hPane, uHelp, kHelpContext, 0), 0);

    // A right press selects the control-help topic of the pane for its menu (the menus are not
    // loaded here; the frame's tests see the menu open).
    g_vwCtx.dwHelp = 0;
    SendMessageA(m_hPane, WM_RBUTTONUP, 0, MAKELPARAM(7, 9));
    EXPECT_EQ(g_vwCtx.dwHelp, 547u) << "the pane's topic";
    EngSeamCallsClear();

    const HWND hChild = Child(m_hPane, 0, 0, 5, 5);
    FrmSetUserData(m_hPane, reinterpret_cast<LONG_PTR>(hChild));
    // Nothing calls the layout helper here: the move sends WM_SIZE, and the pane procedure has to
    // fit the child by itself. The browse pane is shown, so the width is 200 - 2 - 20 = 178.
    MoveWindow(m_hPane, 0, 300, 200, 40, TRUE);
    FRMXYWH r{};
    FrmDocPaneRect(m_hPane, &r);
    EXPECT_EQ(PlaceOf(hChild), r) << "WM_SIZE fits the child";
    EXPECT_EQ(r.cx, 200 - 2 - 20);
}

// Stands for the procedure a button had before it was subclassed. It records just the two messages
// the test sends, so that the messages of creation and destruction do not disturb the comparison.
LRESULT CALLBACK CountingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONUP)
        EngSeamRecord("previous procedure", LONG(uMsg));
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(HScrollPaneTest, PageButtonsEndARepeatAndPassEveryMessageOn)
{
    const HWND hButton = Child(m_hVPane, 2, 10, 16, 16);
    // The former procedure must be in the button's user data before the new one is installed,
    // because FrmPaneButtonProc passes messages on through it.
    SetWindowLongPtrA(hButton, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(CountingProc));
    SetWindowLongPtrA(hButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrmPaneButtonProc));
    g_fFrmButtonRepeat = TRUE;
    SendMessageA(hButton, WM_LBUTTONDOWN, 0, 0);
    EXPECT_FALSE(g_fFrmButtonRepeat);
    // A right press selects the button's help topic and passes the press on.
    SetWindowLongPtrA(hButton, GWLP_ID, 4200);
    g_vwCtx.dwHelp = 0;
    SendMessageA(hButton, WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(g_vwCtx.dwHelp, 520u) << "the next button's topic";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"previous procedure " + std::to_string(WM_LBUTTONDOWN),
                                                 "previous procedure " + std::to_string(WM_RBUTTONUP)}));
}

}  // namespace

namespace {

// Short checks of one-line helpers. The block count is compared before and after, which shows that
// the allocation was really released and that freeing null changes nothing.
TEST_F(WndHelpersTest, SmallWrappers)
{
    FrmSetUserData(m_hHPane, 0x55);
    EXPECT_EQ(SysGetWindowData(m_hHPane), 0x55);
    EXPECT_EQ(SysWndFromHandlePermanent(m_hFrame), nullptr) << "no framework object";
    AppSetBusyFlag();
    EXPECT_TRUE(AppBusyFlag());
    AppClearBusyFlag();
    EXPECT_FALSE(AppBusyFlag());
    const size_t cBlocks = PlatHeapBlockCount(AppHeap());
    SysHeapFree(HeapAlloc(AppHeap(), 0, 16));
    SysHeapFree(nullptr);
    EXPECT_EQ(PlatHeapBlockCount(AppHeap()), cBlocks);
}

}  // namespace

namespace {

// The answer tells whether the open dialog is the one that follows a document, not whether it is
// visible: it is 1 both when the current window owns the dialog, which is shown, and when another
// does, which hides it. No dialog or another template gives 0.
TEST_F(WndHelpersTest, FollowingDialogShowsOnlyForItsOwnWindow)
{
    EXPECT_EQ(AppSyncModelessDialog(), 0) << "not open";
    const HWND hDlg = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_dlgModelessSeams = DLGMODELESSSEAMS{};
    g_dlgModelessSeams.hDlg = hDlg;
    g_dlgModelessSeams.uTemplate = kAppFollowingDialog;
    g_dlgModelessSeams.hOwnerDoc = m_hFrame;
    FrmSetCurDocWndInfo(&m_info);
    EXPECT_EQ(AppSyncModelessDialog(), 1);
    EXPECT_TRUE(Visible(hDlg));
    EXPECT_NE(GetActiveWindow(), hDlg) << "shown without activation";
    DOCWNDINFO other{};
    other.frameWnd = m_hHPane;
    FrmSetCurDocWndInfo(&other);
    EXPECT_EQ(AppSyncModelessDialog(), 1);
    EXPECT_FALSE(Visible(hDlg));
    g_dlgModelessSeams.uTemplate = 133;
    EXPECT_EQ(AppSyncModelessDialog(), 0) << "another dialog";
    g_dlgModelessSeams = DLGMODELESSSEAMS{};
    g_frmSeams = FRMSEAMS{};
    FrmSetCurDocWndInfo(nullptr);
    DestroyWindow(hDlg);
}

TEST_F(WndHelpersTest, IdTextsComeFromTheirTextModule)
{
    const std::vector<RESTEXT> texts = {{7, "Seven"}};
    const std::vector<uint8_t> image = ResWriteImage({RESMODULE{kResIdTextModule, texts}});
    const std::string strPath = PathJoin(TestHome(), "idtexts.qrs");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is therefore complete before WresUseFile opens it.
    std::ofstream(strPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(WresUseFile(strPath.c_str()));
    // Filled with ones so that each zero found later was written by the call. Four places hold
    // three characters and the terminator, so "Seven" becomes "Sev"; a text that is not found
    // leaves an empty string rather than the former content.
    WCHAR16 awz[4] = {1, 1, 1, 1};
    EXPECT_TRUE(ResFindIdText(7, awz, 4));
    EXPECT_EQ(awz[0], 'S');
    EXPECT_EQ(awz[2], 'v');
    EXPECT_EQ(awz[3], 0) << "cut to the buffer";
    EXPECT_FALSE(ResFindIdText(8, awz, 4));
    EXPECT_EQ(awz[0], 0);
    WresReset();
}

}  // namespace

namespace {

// Zero is a valid coordinate, so -1 marks a position not yet taken. Registering with a null window
// must fail instead of leaving a half-registered target.
TEST(DropTarget, StartsWithNoDragAndNoPositions)
{
    CDropTarget target;
    EXPECT_EQ(target.m_dwDragFlags, 0u);
    EXPECT_EQ(target.m_dwEffect, 0u);
    EXPECT_FALSE(target.m_fDragging);
    EXPECT_FALSE(target.m_fScrolling);
    for (LONG l : target.m_alDropPos)
        EXPECT_EQ(l, -1);
    for (LONG l : target.m_alScrollPos)
        EXPECT_EQ(l, -1);
    EXPECT_FALSE(target.Register(nullptr));
}

}  // namespace

namespace {

// Kept at file level because window procedures and lambdas without captures cannot carry a pointer
// to the test. The test clears it just before sending its messages.
std::vector<std::string> s_routed;

// Plays the control's former procedure and logs only the four message kinds under test, so that
// other messages sent to the window do not enter the expected order.
LRESULT CALLBACK RoutedPrev(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_TIMER || uMsg == WM_MOUSEMOVE || uMsg == WM_CONTEXTMENU || uMsg == WM_USER)
        s_routed.push_back("prev " + std::to_string(uMsg));
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The record's handlers come first. The context menu and help messages end there, with 0 and the
// handler's own 32 as answers, while timer and mouse messages also go on to the former procedure.
// A message without a handler, such as WM_USER, goes straight to it.
TEST_F(WndHelpersTest, ControlMessagesGoToTheirRecordThenToTheControl)
{
    const HWND hCtl = Child(m_hFrame, 0, 0, 10, 10);
    FRMCONTROLREC rec{RoutedPrev,
                      [](HWND, LPARAM) { s_routed.push_back("menu"); },
                      [](HWND, WPARAM) { s_routed.push_back("timer"); },
                      [](HWND, WPARAM, LPARAM) { s_routed.push_back("mouse"); },
                      [](HWND, LPARAM) -> LRESULT { s_routed.push_back("hover"); return 32; }};
    // The record goes in before the procedure is swapped, because the new procedure looks there
    // for the handlers and the former procedure.
    FrmSetUserData(hCtl, reinterpret_cast<LONG_PTR>(&rec));
    SetWindowLongPtrA(hCtl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrmControlSubclassProc));
    s_routed.clear();
    EXPECT_EQ(SendMessageA(hCtl, WM_CONTEXTMENU, 0, 0), 0);
    SendMessageA(hCtl, WM_TIMER, 1, 0);
    SendMessageA(hCtl, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(SendMessageA(hCtl, WutlLinkHelpMessage(), kHelpContext, 0), 32);
    SendMessageA(hCtl, WM_USER, 0, 0);
    EXPECT_EQ(s_routed, (std::vector<std::string>{"menu", "timer", "prev " + std::to_string(WM_TIMER), "mouse",
                                                  "prev " + std::to_string(WM_MOUSEMOVE), "hover",
                                                  "prev " + std::to_string(WM_USER)}));
    DestroyWindow(hCtl);   // before its record goes
}

}  // namespace

// A group view 200 by 300 with pane 1, pane 2 (with its record) and the splitter bar, split
// at 100 with a bar 6 high.
class GroupPanesTest : public WndHelpersTest {
protected:
    void SetUp() override
    {
        WndHelpersTest::SetUp();
        EngSeamCallsClear();
        g_fFrmPane2Moved = FALSE;
        g_fFrmGroupRefreshPending = FALSE;
        m_group = FRMGROUPVIEW{};
        m_group.hView = Child(m_hFrame, 0, 0, 200, 300);
        m_group.hPane1 = Child(m_group.hView, 0, 0, 5, 5);
        m_group.hPane2 = Child(m_group.hView, 0, 0, 5, 5);
        m_group.hSplitter = Child(m_group.hView, 0, 0, 5, 5);
        m_group.fSplit = TRUE;
        m_group.nSplitPos = 100;
        m_group.cySplitter = 6;
        // Any non-zero value will do: the layout is expected to set this word to 0, which could
        // not be seen if it started there.
        m_aPane2Words[kFrmPane2WordLaidOut] = 7;
        FrmSetUserData(m_group.hPane2, reinterpret_cast<LONG_PTR>(m_aPane2Words));
        m_facing.hLeft = Child(m_hFrame, 0, 0, 5, 5);
        FrmSetCurDocWndInfo(&m_info);
    }
    // The current window has panes while its record holds a facing-pages record.
    void SetPanes(BOOL fPanes) { m_info.facingPages = fPanes ? &m_facing : nullptr; }
    // The refresh messages (0x80D) posted to the left page window, taken from its queue.
    [[nodiscard]] int RefreshPosts() const
    {
        // Messages are removed as they are counted, so a second call sees only newer ones. The
        // filter leaves every other message in the queue.
        int n = 0;
        MSG msg{};
        while (PeekMessageA(&msg, m_facing.hLeft, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_REMOVE))
            ++n;
        return n;
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_fFrmPane2Moved = FALSE;
        g_fFrmGroupRefreshPending = FALSE;
        EngSeamCallsClear();
        WndHelpersTest::TearDown();
    }
    [[nodiscard]] static int SeamCount(const char* pszName)
    {
        int n = 0;
        for (const SEAMCALL& call : EngSeamCalls())
            n += std::string(call.pszName) == pszName ? 1 : 0;
        return n;
    }

    FRMGROUPVIEW m_group{};
    LONG_PTR m_aPane2Words[4]{};
    // Hides the base fixture's member of the same name. The current-window functions get this
    // record, empty but for the facing pages, while the record shown through m_hostDlg is still
    // the base one.
    DOCWNDINFO m_info{};
    FACINGSTATE m_facing{};
};

// The split position counts from the top of the view, not of the client rectangle passed in, so a
// split at 100 in a client starting at 10 gives a height of 90. The result is held between 0 and
// the client's 300, and sizeDiff keeps what was cut off, here 210.
TEST_F(GroupPanesTest, PaneOneTakesTheRoomAboveTheSplit)
{
    struct ROW { const char* name; BOOL fSplit; int nSplitPos; int cy; };
    const ROW rows[] = {
        {"not split: the whole client", FALSE, 100, 300},
        {"split in the middle", TRUE, 100, 90},
        {"split above the client", TRUE, -20, 0},
        {"split below the client", TRUE, 500, 300},
    };
    const RECT rcClient{0, 10, 200, 310};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_group.fSplit = row.fSplit;
        m_group.nSplitPos = row.nSplitPos;
        FRMXYWH r{};
        FrmPane1Rect(&m_group, rcClient, &r);
        EXPECT_EQ(r, (FRMXYWH{0, 10, 200, row.cy}));
        EXPECT_EQ(m_group.sizeDiff.cx, 0);
        EXPECT_EQ(m_group.sizeDiff.cy, 300 - row.cy);
    }
}

// The three windows share the height without a gap: 100 for pane 1, 6 for the bar from 100, and
// the remaining 194 from 106. Moving pane 2 also clears its laid-out word and sets the global
// moved flag; without pane 2 neither the flag nor the old window is touched.
TEST_F(GroupPanesTest, LayoutPlacesBarAndPanesAndMarksPaneTwoMoved)
{
    // All three windows (one batch), then without pane 2 (one by one).
    FrmLayoutGroupPanes(&m_group);
    EXPECT_EQ(PlaceOf(m_group.hPane1), (FRMXYWH{0, 0, 200, 100}));
    EXPECT_EQ(PlaceOf(m_group.hSplitter), (FRMXYWH{0, 100, 200, 6}));
    EXPECT_EQ(PlaceOf(m_group.hPane2), (FRMXYWH{0, 106, 200, 194}));
    EXPECT_EQ(m_aPane2Words[kFrmPane2WordLaidOut], 0);
    EXPECT_TRUE(g_fFrmPane2Moved);

    g_fFrmPane2Moved = FALSE;
    const HWND hPane2 = m_group.hPane2;
    m_group.hPane2 = nullptr;
    m_group.nSplitPos = 150;
    FrmLayoutGroupPanes(&m_group);
    EXPECT_EQ(PlaceOf(m_group.hPane1), (FRMXYWH{0, 0, 200, 150}));
    EXPECT_EQ(PlaceOf(m_group.hSplitter), (FRMXYWH{0, 150, 200, 6}));
    EXPECT_EQ(PlaceOf(hPane2), (FRMXYWH{0, 106, 200, 194})) << "a pane the view does not hold stays";
    EXPECT_FALSE(g_fFrmPane2Moved);

    // Nothing to lay out without a view.
    FrmLayoutGroupPanes(nullptr);
    FrmMoveGroupPanes(nullptr);
}

// A pending refresh is used up only when the current window has facing pages: one message is
// posted and the flag cleared. Without them nothing is posted and the flag stays set for a later
// layout.
TEST_F(GroupPanesTest, TrackerHidesDuringTheMoveAndAskedRefreshIsPosted)
{
    struct ROW {
        const char* name;
        BOOL fDragging;
        BOOL fTrackerShown;
        BOOL fHasPanes;
        int nPosts;
        BOOL fPendingAfter;
    };
    const ROW rows[] = {
        {"dragging with the tracker shown", TRUE, TRUE, TRUE, 1, FALSE},
        {"dragging, tracker hidden", TRUE, FALSE, TRUE, 1, FALSE},
        {"not dragging", FALSE, TRUE, FALSE, 0, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        m_group.fDragging = row.fDragging;
        m_group.fTrackerShown = row.fTrackerShown;
        SetPanes(row.fHasPanes);
        g_fFrmGroupRefreshPending = TRUE;
        FrmLayoutGroupPanes(&m_group);
        EXPECT_EQ(m_group.fTrackerShown, row.fTrackerShown) << "the tracker shows again after the move";
        EXPECT_EQ(RefreshPosts(), row.nPosts);
        EXPECT_EQ(g_fFrmGroupRefreshPending, row.fPendingAfter);
    }
}

// The splitter bar of the group view, with the bar's own procedure, laid out at 100.
class SplitterTest : public GroupPanesTest {
protected:
    void SetUp() override
    {
        GroupPanesTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrmSplitterWndProc;
        wc.lpszClassName = "QmTestSplitterBar";
        RegisterClassA(&wc);
        // The base fixture's bar has the plain procedure, so it is replaced by one that runs the
        // splitter's own. The group record must then hold the new handle, since the layout moves
        // whatever window it names.
        DestroyWindow(m_group.hSplitter);
        m_group.hSplitter = CreateWindowExA(0, "QmTestSplitterBar", "", WS_CHILD | WS_VISIBLE, 0, 100, 200, 6,
                                            m_group.hView, nullptr, nullptr, nullptr);
        FrmSetUserData(m_group.hSplitter, reinterpret_cast<LONG_PTR>(&m_group));
        g_bAppViewState = 0;
    }
    void TearDown() override
    {
        g_bAppViewState = 0;
        // A check that fails in the middle of a drag would leave the mouse captured, so the
        // capture is given up before the windows are destroyed.
        ReleaseCapture();
        GroupPanesTest::TearDown();
    }
    // Puts the mouse cursor on the bar's point (x, y).
    void CursorAt(int x, int y)
    {
        POINT pt{x, y};
        ClientToScreen(m_group.hSplitter, &pt);
        SetCursorPos(pt.x, pt.y);
    }
    LRESULT Send(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageA(m_group.hSplitter, uMsg, wParam, lParam);
    }
};

// Bit 0x01 gives the splitter cursor and prevents a drag, and 0x02 prevents the drag alone. With
// 0x10 added both lose their effect: 0x11 and 0x12 behave like 0x00.
TEST_F(SplitterTest, ViewStateDecidesCursorAndWhetherADragStarts)
{
    struct ROW { const char* name; BYTE bState; LRESULT cursorAnswer; bool fDrags; };
    const ROW rows[] = {
        {"plain", 0x00, 0, true},
        {"split cursor", 0x01, 1, false},
        {"no drag", 0x02, 0, false},
        {"split cursor overridden", 0x11, 0, true},
        {"no drag overridden", 0x12, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        g_bAppViewState = row.bState;
        m_group.fDragging = FALSE;
        ReleaseCapture();
        // With no cursor set beforehand, any cursor present afterwards must come from the
        // WM_SETCURSOR answer.
        SetCursor(nullptr);
        EXPECT_EQ(Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_group.hSplitter), HTCLIENT), row.cursorAnswer);
        EXPECT_EQ(GetCursor() != nullptr, row.cursorAnswer != 0) << "the splitter's shape shows";
        CursorAt(5, 3);
        EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3)), 0);
        EXPECT_EQ(m_group.fDragging != FALSE, row.fDrags);
        EXPECT_EQ(GetCapture() == m_group.hSplitter, row.fDrags);
        EXPECT_FALSE(m_group.fTrackerShown) << "the cursor is where it was pressed: no tracker yet";
    }
}

// Follows one drag from press to release. Messages before the press must have no effect, since the
// bar reacts to moves and releases only while fDragging is set.
TEST_F(SplitterTest, DragMovesTheTrackerAndTheReleaseFixesTheSplit)
{
    // Moves before a press are not a drag.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 4));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 4));
    EXPECT_TRUE(EngSeamCalls().empty());

    // The cursor already moved on when the press arrives: the drag follows it at once.
    CursorAt(5, 5);
    // The press reports y = 1 while the cursor is already at 5; the press handler compares the two
    // and starts following at once instead of waiting for the next move.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, -40));
    // The view lies at the top of its parent and the bar at 100 in the view: the tracker line
    // follows to 60 in the parent.
    EXPECT_TRUE(m_group.fTrackerShown);
    // Mouse positions are relative to the bar and negative above it, so the line is at 100 - 40 =
    // 60. The tracker position is kept in the extras of the view's parent, where the line is
    // drawn.
    EXPECT_EQ(FrmWndExtra(GetParent(m_group.hView))->yTrack, 60);

    Send(WM_LBUTTONUP, 0, MAKELPARAM(5, -40));
    EXPECT_FALSE(m_group.fTrackerShown) << "the release takes the tracker line away";
    EXPECT_EQ(m_group.nSplitPos, 60) << "and fixes the split where it was let go";
    // The refresh remains pending because this record has no facing pages to post the message to.
    EXPECT_TRUE(g_fFrmGroupRefreshPending);
    EXPECT_FALSE(m_group.fDragging);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SplitterTest, BarAnswersTheHelpAssistantWithItsContext)
{
    LINKHELPREQ req{};
    req.bFlags = 0x10;
    EXPECT_EQ(Send(WutlLinkHelpMessage(), kHelpContext, reinterpret_cast<LPARAM>(&req)), kFrmHelpContextFound);
    EXPECT_EQ(req.dwContext, kFrmSplitterHelpContext);
    LINKHELPREQ reqNoFlag{};
    EXPECT_EQ(Send(WutlLinkHelpMessage(), kHelpContext, reinterpret_cast<LPARAM>(&reqNoFlag)), 0);
    EXPECT_EQ(reqNoFlag.dwContext, 0u);
}

// With facing pages the size change only posts a message, and the panes keep their old places
// until it is handled. Without them there is no window to receive it, so the panes are laid out at
// once.
TEST_F(GroupPanesTest, SizeChangePostsARefreshOrLaysThePanesOut)
{
    SetPanes(TRUE);
    FrmGroupOnSize(&m_group);
    EXPECT_EQ(RefreshPosts(), 1);
    EXPECT_EQ(PlaceOf(m_group.hPane1), (FRMXYWH{0, 0, 5, 5})) << "the refresh lays the panes out";

    SetPanes(FALSE);
    FrmGroupOnSize(&m_group);
    EXPECT_EQ(RefreshPosts(), 0);
    EXPECT_EQ(PlaceOf(m_group.hPane1), (FRMXYWH{0, 0, 200, 100}));
}

namespace {

// The object is moved only when the window is a special one and the edited box holds an object.
// Each row starts from an empty rectangle, so equality with rcPos can come only from that row's
// scroll.
TEST_F(HScrollPaneTest, ScrollInASpecialWindowMovesTheEditedBoxsObject)
{
    COleClientItem item;
    OBJINPLACE obj{&item, 0, {10, 20, 110, 80}, {0, 0, 280, 370}};
    g_objSeams.pInPlace = &obj;
    struct ROW { const char* name; BOOL fSpecial; BOOL fBoxObject; bool fMoved; };
    const ROW rows[] = {
        {"special window editing a box with an object", TRUE, TRUE, true},
        {"special window, box without an object", TRUE, FALSE, false},
        {"ordinary window", FALSE, TRUE, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        item.m_rectPos = RECT{};
        // The special window exists only while this object does. It is rebuilt inside the loop so
        // that it ends with its row and the ordinary window case really runs without it.
        std::optional<CPartWindowScope> part;
        if (row.fSpecial)
            part.emplace();
        g_objSeams.fBoxHasObject = row.fBoxObject;
        SendMessageA(m_hPane, WM_HSCROLL, SB_LINERIGHT, 0);
        EXPECT_EQ(EqualRect(&item.m_rectPos, &obj.rcPos) != FALSE, row.fMoved);
    }
    // The seam points to local objects, so it is emptied before they go out of scope.
    g_objSeams = OBJSEAMS{};
}

// The strip height is read from the parent's extras, not from the window passed in. The top is two
// edges plus the strip, 4 + 12 = 16, while the right and bottom lose one edge each: 98 of 100 and
// 48 of 50.
TEST_F(WndHelpersTest, StripRectLeavesTheEdgesAndTheParentsStrip)
{
    const HWND hStrip = Child(m_hHPane, 0, 0, 100, 50);
    struct ROW { const char* name; int cyStrip; RECT rc; };
    const ROW rows[] = {
        {"no strip kept", 0, {0, 4, 98, 48}},
        {"a strip 12 high", 12, {0, 16, 98, 48}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FrmWndExtra(m_hHPane)->cyStrip = row.cyStrip;
        RECT rc{};
        FrmStripRect(hStrip, &rc);
        EXPECT_EQ(rc.left, row.rc.left);
        EXPECT_EQ(rc.top, row.rc.top);
        EXPECT_EQ(rc.right, row.rc.right);
        EXPECT_EQ(rc.bottom, row.rc.bottom);
    }
}

TEST(BarRecords, ResetWritesEveryRecordsDefaultsAndClearsItsWindowAndSaveMark)
{
    BarTable() = BARTABLE{};
    g_barSettings = BARSETTINGSSTATE{};
    // Every field gets a value that differs from its default, so a record the reset skipped would
    // show up. The template name is the exception the reset must leave alone.
    for (int i = 0; i < kBarRecords; ++i) {
        BARINFO& bar = BarTable().aBars[i];
        bar.hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x100 + i));
        bar.fMarkedForSave = 1;
        bar.szName[0] = 'T';
        bar.szTemplate[0] = 'x';
        bar.wLocation = kBarLocBottom;
    }
    BarResetBarRecords();
    for (int i = 0; i < kBarRecords; ++i) {
        SCOPED_TRACE(i);
        const BARINFO& bar = BarTable().aBars[i];
        EXPECT_EQ(bar.hWnd, nullptr);
        EXPECT_EQ(bar.fMarkedForSave, 0u) << "the save marks are cleared";
        EXPECT_EQ(bar.cbStored, kBarStoredSize);
        EXPECT_EQ(bar.wLocation, kBarLocTop);
        EXPECT_EQ(bar.szName[0], 0);
        EXPECT_EQ(bar.szTemplate[0], 'x') << "the template's file name is kept";
    }
    BarTable() = BARTABLE{};
    g_barSettings = BARSETTINGSSTATE{};
}

}  // namespace

namespace {

// Each of the four edge colours is distinct, so a swapped inner and outer line or a wrong side
// cannot pass unnoticed.
TEST_F(HScrollPaneTest, PaneDrawsASunkenEdgeOpenAtTheTop)
{
    constexpr COLORREF kShadow = RGB(0x10, 0x20, 0x30);
    constexpr COLORREF kDark = RGB(0x01, 0x02, 0x03);
    constexpr COLORREF kHighlight = RGB(0xF0, 0xE0, 0xD0);
    constexpr COLORREF kLight = RGB(0xA0, 0xB0, 0xC0);
    PlatSetSysColor(COLOR_BTNSHADOW, kShadow);
    PlatSetSysColor(COLOR_3DDKSHADOW, kDark);
    PlatSetSysColor(COLOR_BTNHIGHLIGHT, kHighlight);
    PlatSetSysColor(COLOR_3DLIGHT, kLight);
    InvalidateRect(m_hPane, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    // Paints at once instead of waiting for a message loop, so the surface already holds the edge
    // when the pixels are read.
    UpdateWindow(m_hPane);
    cairo_surface_t* pSurface = WndGetSurface(m_hFrame);
    ASSERT_NE(pSurface, nullptr);
    // The pane covers (0, 370) to (280, 400) of the frame.
    struct ROW { const char* name; int x; int y; COLORREF cr; };
    // Coordinates are those of the frame, whose surface the pane draws on. The pane's last column
    // is 279 and its last row 370 + 30 - 1 = 399, and the inner lines lie one pixel further in.
    const ROW rows[] = {
        {"left, outer", 0, 385, kShadow},
        {"left, inner", 1, 385, kDark},
        {"right, outer", 279, 385, kHighlight},
        {"right, inner", 278, 385, kLight},
        {"bottom, outer", 140, 399, kHighlight},
        {"bottom, inner", 140, 398, kLight},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PixAt(pSurface, row.x, row.y), row.cr);
    }
    for (const COLORREF cr : {kShadow, kDark, kHighlight, kLight})
        EXPECT_NE(PixAt(pSurface, 140, 370), cr) << "no edge along the top";
    PlatSysInfoReset();
}

}  // namespace
