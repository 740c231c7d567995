// tabbar_test.cpp: the tab bar's editing as sequences of presses, moves and releases on the
// ruler's tab row, with the TabSet each change commits read back from the dispatcher's test
// handler: placing, moving, copying and removing tabs, cancelling, the rubber band and the group
// drag, the forty-tab limit and the snapshot the commit leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cmdnumbers.h"
#include "core/settingreaders.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "docwnd/cursors.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerfixture.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/tabbar.h"
#include "frame/ruler/tabrow.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

namespace {

// One committed TabSet: its origin and its (position/type) pairs as "pos/type" texts, with the
// cells' type letters checked on the way.
struct TABBARSENT {
    LONG lOrigin;
    std::vector<std::string> tabs;
    bool bCellsTyped;
};
std::vector<TABBARSENT> g_tabBarSent;

int TabBarRecordTabSet(CQMToken* pToken)
{
    TABBARSENT sent{pToken->ParamValue(0), {}, pToken->Param(0).dwType == kTpInteger};
    for (UINT i = 1; i + 1 < pToken->m_cParams + 1 && pToken->HasParam(i); i += 2) {
        sent.bCellsTyped = sent.bCellsTyped && pToken->Param(i).dwType == kTpTypeX &&
                           pToken->Param(i + 1).dwType == kTpInteger;
        sent.tabs.push_back(std::to_string(pToken->ParamValue(i)) + "/" + std::to_string(pToken->ParamValue(i + 1)));
    }
    if (pToken->m_cParams != 1 + 2 * sent.tabs.size())
        sent.bCellsTyped = false;   // trailing unused cells
    g_tabBarSent.push_back(sent);
    return 0;
}

std::vector<std::string> TabBarTabs(HWND hRow)
{
    std::vector<std::string> v;
    const FRMTABROW* pRow = FrmTabRowInfo(hRow);
    for (const FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext)
        v.push_back(std::to_string(p->lPos) + "/" + std::to_string(p->nType));
    return v;
}

class TabBarTest : public RulerFixture {
protected:
    void SetUp() override
    {
        RulerFixture::SetUp();
        g_tabBarSent.clear();
        g_frmTabDrag = FRMTABDRAG{};
        g_frmTabGroup = FRMTABGROUP{};
        m_bSavedSnap = g_appEnvSettings.fTabsSnapToGrid;
        g_appEnvSettings.fTabsSnapToGrid = 1;
        MakeRuler();
        m_hRow = TabRow();
        ASSERT_NE(m_hRow, nullptr);
    }
    void TearDown() override
    {
        FrmRulerFreeSnapshot();
        g_appEnvSettings.fTabsSnapToGrid = m_bSavedSnap;
        RulerFixture::TearDown();
    }
    // Tabs of the paragraph on the bar, painted so the bar knows which are visible.
    void Tabs(std::initializer_list<std::pair<LONG, int>> tabs)
    {
        FrmClearTabList(m_hRow);
        for (const auto& [lPos, nType] : tabs)
            FrmInsertTab(m_hRow, lPos, kTabValueMade, nType, FALSE);
        RedrawWindow(m_hRow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    void Press(int x, int y, UINT uKeys = 0) { SendMessageA(m_hRow, WM_LBUTTONDOWN, MK_LBUTTON | uKeys, At(x, y)); }
    void Move(int x, int y, UINT uKeys = 0) { SendMessageA(m_hRow, WM_MOUSEMOVE, MK_LBUTTON | uKeys, At(x, y)); }
    void Release(int x, int y, UINT uKeys = 0) { SendMessageA(m_hRow, WM_LBUTTONUP, uKeys, At(x, y)); }
    // The pixel of a position and the snapped position of a pixel.
    static int Px(LONG lPos) { return static_cast<int>(FrmUnitsToPixelsX(lPos)); }
    LONG Snapped(int x) const { return FrmRulerPixelsToSnappedUnits(m_hRow, x, FALSE); }
    // A drag of a tab, grabbed one pixel right of its position, whose position is dropped at x.
    void Drag(LONG lFrom, int x, int y, UINT uKeysAtRelease = 0)
    {
        Press(Px(lFrom) + 1, 3);
        Move(x + 1, y);
        Release(x + 1, y, uKeysAtRelease);
    }
    HWND m_hRow = nullptr;
    decltype(g_appEnvSettings.fTabsSnapToGrid) m_bSavedSnap{};
    const CTokTestHandler m_tabSet{kCmdTabSet, CMDENTRY{TabBarRecordTabSet, 0, 0, nullptr, 0}};
};

TEST_F(TabBarTest, AClickOnEmptyBarAddsATabOfTheNewTabTypeAndCommitsOnce)
{
    Tabs({{1950, 0}, {5200, 0}});
    FrmTabRowInfo(m_hRow)->nNewType = 2;
    const int x = Px(3900) + 3;
    Press(x, 4);
    Release(x, 4);
    ASSERT_EQ(g_tabBarSent.size(), 1u);
    const std::string strNew = std::to_string(Snapped(x)) + "/2";
    EXPECT_EQ(g_tabBarSent[0].tabs, (std::vector<std::string>{"1950/0", strNew, "5200/0"}));
    EXPECT_EQ(g_tabBarSent[0].lOrigin, 0);
    EXPECT_TRUE(g_tabBarSent[0].bCellsTyped) << "Origin integer, Position 'X', TabType integer, trimmed";
    EXPECT_EQ(Snapped(x) % kRulerInchGrid, 0) << "snapped to 1/16 inch";
    EXPECT_FALSE(FrmTabDragActive());
    EXPECT_NE(GetCapture(), m_hRow);
}

TEST_F(TabBarTest, EditsOfSingleTabsGiveTheTabSetTheRulesSay)
{
    // "N" stands for the dropped tab at its snapped position.
    struct ROW {
        const char* name;
        LONG lFrom;            // the tab pressed
        int xTo;               // where its position is dropped; -1 straight down off the bar
        UINT uKeys;            // keys at the release
        std::vector<std::string> want;
    };
    const std::vector<ROW> rows = {
        {"dragging across two others removes both", 1950, Px(5850), 0, {"N/1", "7800/0"}},
        {"Ctrl at the release copies and removes nothing", 1950, Px(5850), MK_CONTROL,
         {"1950/1", "2925/0", "3900/0", "N/1", "7800/0"}},
        {"dragging it down off the bar removes it", 2925, -1, 0, {"1950/1", "3900/0", "7800/0"}},
        {"a drop within 75 units of another replaces it", 1950, Px(3900) + 2, 0, {"N/1", "7800/0"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_tabBarSent.clear();
        Tabs({{1950, 1}, {2925, 0}, {3900, 0}, {7800, 0}});
        const bool bOff = row.xTo < 0;
        const int x = bOff ? Px(row.lFrom) : row.xTo;
        Drag(row.lFrom, x, bOff ? 200 : 3, row.uKeys);
        ASSERT_EQ(g_tabBarSent.size(), 1u);
        std::vector<std::string> want = row.want;
        for (std::string& str : want)
            if (str == "N/1")
                str = std::to_string(Snapped(x)) + "/1";
        EXPECT_EQ(g_tabBarSent[0].tabs, want);
        EXPECT_EQ(TabBarTabs(m_hRow), want) << "the bar shows what was committed";
    }
}

TEST_F(TabBarTest, CancelledDragsChangeNothing)
{
    struct ROW {
        const char* name;
        int nNewType;
        std::function<void()> act;
    };
    const std::vector<ROW> rows = {
        {"a release above the document frame", 0,
         [this] {
             Press(Px(2925) + 1, 3);
             Move(Px(5200), 3);
             POINT pt{0, -5};
             MapWindowPoints(m_hFrame, m_hRow, &pt, 1);
             Release(Px(5200), pt.y);
         }},
        {"a click on a tab of the new-tab type within the double-click time", 0,
         [this] {
             Press(Px(2925) + 1, 3);
             Release(Px(2925) + 2, 3);
         }},
        {"Esc during the drag", 0,
         [this] {
             Press(Px(2925) + 1, 3);
             Move(Px(5200), 3);
             SendMessageA(m_hRow, WM_CHAR, VK_ESCAPE, 0);
             Release(Px(5200), 3);
         }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_tabBarSent.clear();
        Tabs({{1950, 0}, {2925, 0}, {3900, 0}});
        FrmTabRowInfo(m_hRow)->nNewType = row.nNewType;
        row.act();
        EXPECT_TRUE(g_tabBarSent.empty());
        EXPECT_EQ(TabBarTabs(m_hRow), (std::vector<std::string>{"1950/0", "2925/0", "3900/0"}));
        EXPECT_EQ(FrmTabRowInfo(m_hRow)->head.pNext->pNext->fHidden, 0) << "the tab is visible again";
        EXPECT_FALSE(FrmTabBarBusy());
        EXPECT_NE(GetCapture(), m_hRow);
    }
}

// A dragged tab taken above the document frame loses its picture (a release there cancels) and
// gets it back when it comes down again; the drag goes on and its release commits the move.
TEST_F(TabBarTest, ADragTakenAboveTheFrameHidesItsPictureUntilItComesBack)
{
    Tabs({{1950, 0}, {2925, 0}, {3900, 0}});
    const int xDrop = Px(5200);
    // The frame's pixels around the drop place, where the moving picture is drawn.
    const auto around = [&]() {
        std::vector<COLORREF> v;
        cairo_surface_t* pSurface = WndGetSurface(m_hFrame);
        for (int dy = 0; dy < 10; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                v.push_back(PixAt(pSurface, ScaleX(m_hRow, xDrop + dx), ScaleY(m_hRow, dy)));
        return v;
    };
    (void)Image();
    const std::vector<COLORREF> before = around();
    POINT ptAbove{0, -5};
    MapWindowPoints(m_hFrame, m_hRow, &ptAbove, 1);
    Press(Px(2925) + 1, 3);
    Move(xDrop + 1, 3);
    EXPECT_NE(around(), before) << "the moving picture shows at the pointer";
    Move(xDrop + 1, ptAbove.y);
    EXPECT_EQ(FrmTabRowInfo(m_hRow)->fOffWindow, 1);
    EXPECT_EQ(around(), before) << "above the frame the picture comes off";
    EXPECT_TRUE(FrmTabBarBusy()) << "the drag goes on";
    Move(xDrop + 1, 3);
    EXPECT_EQ(FrmTabRowInfo(m_hRow)->fOffWindow, 0);
    EXPECT_NE(around(), before) << "back on the bar the picture shows again";
    Release(xDrop + 1, 3);
    ASSERT_EQ(g_tabBarSent.size(), 1u);
    // The tab passed over on the way goes, as in any drag across it.
    EXPECT_EQ(TabBarTabs(m_hRow), (std::vector<std::string>{"1950/0", std::to_string(Snapped(xDrop)) + "/0"}));
    EXPECT_EQ(around(), (Image(), around())) << "the release leaves no picture behind";
}

TEST_F(TabBarTest, AClickOnATabOfAnotherTypeIsNoCancelButChangesNothing)
{
    Tabs({{1950, 3}});
    Press(Px(1950), 3);
    Release(Px(1950), 3);
    EXPECT_TRUE(g_tabBarSent.empty()) << "dropped where it was: only shown again";
    EXPECT_EQ(TabBarTabs(m_hRow), (std::vector<std::string>{"1950/3"}));
}

TEST_F(TabBarTest, TheRubberBandSelectsARangeThatMovesCopiesOrGoesAsAGroup)
{
    struct ROW {
        const char* name;
        UINT uPressKeys;       // keys at the press inside the range
        bool bOffBar;
    };
    const int xShift = 40;
    const std::vector<ROW> rows = {
        {"a plain drag moves the group", 0, false},
        {"Ctrl copies it", MK_CONTROL, false},
        {"dropped off the bar it goes", 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_tabBarSent.clear();
        Tabs({{1950, 0}, {2925, 1}, {6500, 2}});
        // Shift-drag from left of 1950 to right of 2925 marks the two.
        Press(Px(1950) - 6, 3, MK_SHIFT);
        EXPECT_TRUE(g_frmTabGroup.fRubberBand);
        Move(Px(2925) + 20, 3, MK_SHIFT);
        Release(Px(2925) + 20, 3, MK_SHIFT);
        ASSERT_TRUE(g_frmTabGroup.fRange);
        const FRMTABROW* pRow = FrmTabRowInfo(m_hRow);
        EXPECT_EQ(pRow->head.pNext->fInRange, 1);
        EXPECT_EQ(pRow->head.pNext->pNext->fInRange, 1);
        EXPECT_EQ(pRow->head.pPrev->fInRange, 0);
        // Carry the range.
        const int xIn = Px(1950) + 2;
        Press(xIn, 3, row.uPressKeys);
        ASSERT_TRUE(g_frmTabGroup.fGroupDrag);
        const int yTo = row.bOffBar ? 250 : 3;
        Move(xIn + xShift, yTo, row.uPressKeys);
        Release(xIn + xShift, yTo, row.uPressKeys);
        ASSERT_EQ(g_tabBarSent.size(), 1u);
        EXPECT_FALSE(g_frmTabGroup.fRange);
        // The group moves by the snapped distance its band start was carried.
        const LONG d = FrmRulerPixelsToSnappedUnits(m_hRow, xShift, FALSE);
        std::vector<std::string> want;
        if (row.bOffBar) {
            want = {"6500/2"};
        } else {
            std::vector<std::pair<LONG, int>> tabs = {{FrmRulerSnapUnits(m_hRow, 1950 + d, FALSE), 0},
                                                      {FrmRulerSnapUnits(m_hRow, 2925 + d, FALSE), 1},
                                                      {6500, 2}};
            if (row.uPressKeys == MK_CONTROL) {
                tabs.push_back({1950, 0});
                tabs.push_back({2925, 1});
            }
            std::sort(tabs.begin(), tabs.end());
            for (const auto& [l, n] : tabs)
                want.push_back(std::to_string(l) + "/" + std::to_string(n));
        }
        EXPECT_EQ(g_tabBarSent[0].tabs, want);
    }
}

TEST_F(TabBarTest, EscDuringABandOrAPressOutsideTheRangeClearsIt)
{
    for (const bool bEsc : {true, false}) {
        SCOPED_TRACE(bEsc ? "Esc" : "a press outside");
        Tabs({{1950, 0}, {2925, 1}, {6500, 2}});
        Press(Px(1950) - 6, 3, MK_SHIFT);
        Move(Px(2925) + 20, 3, MK_SHIFT);
        if (bEsc) {
            SendMessageA(m_hRow, WM_CHAR, VK_ESCAPE, 0);
        } else {
            Release(Px(2925) + 20, 3, MK_SHIFT);
            ASSERT_TRUE(g_frmTabGroup.fRange);
            Press(Px(6500) + 30, 3);
        }
        EXPECT_FALSE(g_frmTabGroup.fRange);
        EXPECT_FALSE(g_frmTabGroup.fRubberBand);
        EXPECT_FALSE(g_frmTabGroup.fBand);
        for (const FRMTAB* p = FrmTabRowInfo(m_hRow)->head.pNext; p != &FrmTabRowInfo(m_hRow)->head; p = p->pNext)
            EXPECT_EQ(p->fInRange, 0);
        EXPECT_TRUE(g_tabBarSent.empty());
        EXPECT_NE(GetCapture(), m_hRow);
    }
}

// The pointer over the bar says what a press or a release there would do: the tab pointer over
// a tab and while a dragged tab would stay on the bar, the drop-off pointer where the release
// would take it off, and with a selected range the bar's own cursor inside the range (a press
// carries it) and the refused one outside (a press clears it). The pointer stays visible at the
// press that carries a range.
TEST_F(TabBarTest, ThePointerShowsWhatAPressOrAReleaseThereWouldDo)
{
    constexpr int kClassCursor = -1;
    const auto hover = [this](int x, int y) { SendMessageA(m_hRow, WM_MOUSEMOVE, 0, At(x, y)); };
    const auto selectRange = [this] {
        Press(Px(1950) - 6, 3, MK_SHIFT);
        Move(Px(2925) + 20, 3, MK_SHIFT);
        Release(Px(2925) + 20, 3, MK_SHIFT);
    };
    struct ROW {
        const char* name;
        std::function<void()> act;
        int nWant;      // the kind the pointer shows, or the bar's class cursor
        int nNot;       // a kind it must not show
    };
    const std::vector<ROW> rows = {
        {"over a tab", [&] { hover(Px(2925) + 1, 3); }, 6, 1},
        {"over empty bar", [&] { hover(Px(5200), 3); }, 1, 6},
        {"a tab dragged along the bar", [&] { Press(Px(2925) + 1, 3); Move(Px(5200), 3); }, 6, 33},
        {"a tab dragged below the bar", [&] { Press(Px(2925) + 1, 3); Move(Px(5200), 250); }, 33, 6},
        {"a band being drawn", [&] { Press(Px(1950) - 6, 3, MK_SHIFT); Move(Px(2925) + 20, 3, MK_SHIFT); }, 1, 6},
        {"a range, the pointer inside it", [&] { selectRange(); hover(Px(1950) + 2, 3); }, kClassCursor, 2},
        {"a range, the pointer outside it", [&] { selectRange(); hover(Px(5200), 3); }, 2, 6},
        {"the press that carries a range", [&] { selectRange(); Press(Px(1950) + 2, 3); }, kClassCursor, 2},
    };
    const auto hClass = reinterpret_cast<HCURSOR>(GetClassLongPtrA(m_hRow, GCL_HCURSOR));
    ASSERT_NE(hClass, nullptr);
    // Distinct handles for the program's cursor resources, so that each shape can be told apart.
    VwResetCursors();
    for (VWCURSORREC& r : g_vwCursor.table)
        if (r.hCursor == nullptr)
            r.hCursor = reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(0x5000 + r.dwId));
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Tabs({{1950, 0}, {2925, 0}, {3900, 0}});
        SetCursor(nullptr);   // what the row shows is set by this row's moves
        row.act();
        if (row.nWant == kClassCursor)
            EXPECT_EQ(GetCursor(), hClass);
        else
            EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, ULONG_PTR(row.nWant)), 1u);
        EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, ULONG_PTR(row.nNot)), 0u);
        SendMessageA(m_hRow, WM_CHAR, VK_ESCAPE, 0);
        Release(Px(5200), 3);
        FrmClearRange(m_hRow);
        EXPECT_FALSE(FrmTabBarBusy());
    }
    VwResetCursors();
    SetCursor(nullptr);
}

TEST_F(TabBarTest, TheBandIsDrawnInvertedAndDrawingItAgainRemovesIt)
{
    Tabs({{1950, 0}, {6500, 2}});
    const int x = Px(4000);
    const int yProbe = 2;
    cairo_surface_t* pSurface = Image();
    const POINT pt = [&] { POINT p{x + 5, yProbe}; MapWindowPoints(m_hRow, m_hFrame, &p, 1); return p; }();
    const COLORREF crBefore = PixAt(pSurface, pt.x, pt.y);
    Press(x, yProbe, MK_SHIFT);
    Move(x + 10, yProbe, MK_SHIFT);
    const COLORREF crBand = PixAt(WndGetSurface(m_hFrame), pt.x, pt.y);
    EXPECT_NE(crBand, crBefore) << "the band shows over the bar";
    SendMessageA(m_hRow, WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(PixAt(WndGetSurface(m_hFrame), pt.x, pt.y), crBefore) << "drawn again it is gone";
}

TEST_F(TabBarTest, TheCommitCarriesAtMostFortyTabsTheirTypeNumbersAndTheOrigin)
{
    FrmClearTabList(m_hRow);
    for (int i = 0; i < 41; ++i)
        FrmInsertTab(m_hRow, 1200 + 150 * i, kTabValueMade, i % 8, FALSE);
    g_fmt.tabRelative = 1;
    FrmSendTabSet(m_hRow);
    ASSERT_EQ(g_tabBarSent.size(), 1u);
    const TABBARSENT& sent = g_tabBarSent[0];
    EXPECT_EQ(sent.lOrigin, 1) << "relative tabs";
    ASSERT_EQ(sent.tabs.size(), 40u) << "a forty-first is not sent";
    EXPECT_TRUE(sent.bCellsTyped);
    const char* kWantTypes[8] = {"0", "1", "2", "3", "16", "17", "18", "19"};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(sent.tabs[i], std::to_string(1200 + 150 * i) + "/" + kWantTypes[i]);
}

TEST_F(TabBarTest, TheSnapshotFollowsTheCommitSoTheRulerSeesNoChange)
{
    g_fmt.tabStops.fill(-1);
    g_fmt.tabStops[0] = 1800;
    FrmRulerRefreshSnapshot(m_hFrame);
    EXPECT_FALSE(FrmTabSetChanged());
    // The engine's tab set changes as the commit applies; the commit stores it.
    const CTokTestHandler applying(kCmdTabSet, CMDENTRY{[](CQMToken* pToken) {
                                                             g_fmt.tabStops[1] = static_cast<SHORT>(pToken->ParamValue(1));
                                                             return 0;
                                                         },
                                                         0, 0, nullptr, 0});
    Tabs({{3000, 0}});
    g_fmt.tabStops[1] = 2400;
    EXPECT_TRUE(FrmTabSetChanged()) << "differs from the snapshot";
    FrmSendTabSet(m_hRow);
    EXPECT_EQ(g_fmt.tabStops[1], 3000);
    EXPECT_FALSE(FrmTabSetChanged());
    g_fmt.tabKinds[0] = 0x11;
    EXPECT_TRUE(FrmTabSetChanged()) << "the kinds count too";
    FrmRulerFreeSnapshot();
    EXPECT_TRUE(FrmTabSetChanged()) << "without a snapshot everything counts as changed";
}

TEST_F(TabBarTest, WithoutADocumentNothingIsCommitted)
{
    Tabs({{1950, 0}});
    g_eng.pDocCur = nullptr;
    FrmSendTabSet(m_hRow);
    EXPECT_TRUE(g_tabBarSent.empty());
}

}  // namespace
