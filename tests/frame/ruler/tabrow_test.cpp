// Tests of the tab row: the paragraph's tabs loaded into the row, their pictures placed by their
// hot spots over the bands, the shaded strip, the hit test and tips, and the change check.
#include "frame/ruler/tabrow.h"

#include "frame/ruler/rulerfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TabRowTest = RulerFixture;

// The docked row's tabs as "position/type".
std::vector<std::string> TabRowTestTabs(HWND hRow)
{
    std::vector<std::string> v;
    const FRMTABROW* pRow = FrmTabRowInfo(hRow);
    for (const FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext)
        v.push_back(std::to_string(p->lPos) + "/" + std::to_string(p->nType));
    return v;
}

void TabRowTestSetTabs(std::initializer_list<std::pair<SHORT, BYTE>> tabs)
{
    g_fmt.tabStops.fill(-1);
    g_fmt.tabKinds.fill(0);
    size_t i = 0;
    for (const auto& [s, b] : tabs) {
        g_fmt.tabStops[i] = s;
        g_fmt.tabKinds[i++] = b;
    }
}

TEST(TabRowIndexTest, KindBytesGiveTheEightPictures)
{
    const struct {
        BYTE bKind;
        int nIndex;
    } rows[] = {{0x00, 0}, {0x01, 1}, {0x02, 2}, {0x03, 3}, {0x04, 0}, {0x0F, 0},
                {0x10, 4}, {0x11, 5}, {0x12, 6}, {0x13, 7}, {0x14, 4}, {0x1F, 4}};
    for (const auto& r : rows)
        EXPECT_EQ(FrmTabBitmapIndex(r.bKind), r.nIndex) << int(r.bKind);
}

TEST_F(TabRowTest, TheParagraphsTabsFillTheRowAndCloseOnesGiveWay)
{
    MakeRuler();
    HWND hRow = TabRow();
    // 3000 and 3050 lie less than 75 units apart: the later one stays. A stored end mark ends
    // the list before 40.
    TabRowTestSetTabs({{1800, 0x00}, {3000, 0x02}, {3050, 0x11}, {4200, 0x03}, {-1, 0}, {6000, 0x01}});
    FrmClearTabList(hRow);
    FrmLoadTabRow(hRow);
    EXPECT_EQ(TabRowTestTabs(hRow), (std::vector<std::string>{"1800/0", "3050/5", "4200/3"}));
    EXPECT_EQ(FrmTabRowInfo(hRow)->cTabs, 3);
    // A tab the ruler makes goes in position order.
    FrmInsertTab(hRow, 2400, kTabValueMade, 2, FALSE);
    EXPECT_EQ(TabRowTestTabs(hRow), (std::vector<std::string>{"1800/0", "2400/2", "3050/5", "4200/3"}));
    const FRMTABROW* pRow = FrmTabRowInfo(hRow);
    EXPECT_EQ(FmtRulerTabBefore(pRow, pRow->head.pNext), nullptr) << "the first has none before it";
    EXPECT_EQ(FmtRulerTabBefore(pRow, pRow->head.pNext->pNext), pRow->head.pNext);
}

TEST_F(TabRowTest, RelativeTabsMoveWithTheParagraphsLeftEdge)
{
    g_fmt.tabRelative = 1;
    const struct {
        WORD wLeft, wRef, wStored;
        LONG lWant;
    } rows[] = {
        {1500, 1200, 600, 900},        // the edge lies right of the reference: moved right
        {1200, 1500, 600, 300},        // left of it: moved left
        {1200, 1500, 200, 0},          // not above 0: 0
        {3000, 1200, 0xFF00, 0xFFFF},  // reaching 0x10000: the end mark
        {1500, 1200, 0xFFFF, 0xFFFF},  // the end mark stays
    };
    for (const auto& r : rows) {
        g_fmt.wParaLeft = r.wLeft;
        g_fmt.tabBase = r.wRef;
        EXPECT_EQ(FrmRelativeTabPosition(r.wStored), r.lWant) << r.wStored;
    }
    g_fmt.tabRelative = 0;
    EXPECT_EQ(FrmRelativeTabPosition(600), 600) << "absolute tabs stay";
}

TEST_F(TabRowTest, PicturesStandByTheirHotSpotsAndOnlyInsideTheBands)
{
    MakeRuler();
    HWND hRow = TabRow();
    // A right tab at 3 inches, a left tab at 4 inches, and a left tab left of the page margin.
    TabRowTestSetTabs({{600, 0x00}, {3600, 0x02}, {4800, 0x00}});
    FrmRedrawTabRow(m_hFrame);
    cairo_surface_t* pImage = Image();
    ASSERT_NE(pImage, nullptr);
    const COLORREF crTick = GetSysColor(COLOR_BTNTEXT);
    const int yBase = ScaleY(hRow, 6);   // the pictures' bottom row, drawn black
    const int xRight = (3600 + 6) / 13;
    const int xLeft = (4800 + 6) / 13;
    EXPECT_EQ(PixAt(pImage, ScaleX(hRow, xRight), yBase), crTick) << "a right tab ends at its position";
    EXPECT_NE(PixAt(pImage, ScaleX(hRow, xRight + 1), yBase), crTick);
    EXPECT_EQ(PixAt(pImage, ScaleX(hRow, xLeft), yBase), crTick) << "a left tab starts there";
    EXPECT_NE(PixAt(pImage, ScaleX(hRow, xLeft - 1), yBase), crTick);
    // The tab outside every band is neither drawn nor hit, and has no tip.
    const int xOut = (600 + 6) / 13;
    EXPECT_NE(PixAt(pImage, ScaleX(hRow, xOut), yBase), crTick);
    EXPECT_EQ(FrmTabRowHitTest(hRow, xOut), nullptr);
    char sz[80];
    EXPECT_STREQ(FrmTabTipText(sz, hRow, xOut, 3, kTabTypes), "");
    const FRMTAB* pHit = FrmTabRowHitTest(hRow, xRight - 2);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->lPos, 3600);
    EXPECT_EQ(FrmTabRowHitTest(hRow, xRight + 1), nullptr) << "the right end is not the picture's";
    EXPECT_STREQ(FrmTabTipText(sz, hRow, xRight - 2, 3, kTabTypes), "Right");
    EXPECT_STREQ(FrmTabTipText(sz, hRow, 0, 0, 7), "Dot Decimal");
}

TEST_F(TabRowTest, TheStripLeftOfTheLowestTabIsShaded)
{
    MakeRuler();
    HWND hRow = TabRow();
    g_fmt.tabRelative = 1;
    g_fmt.wParaLeft = 2500;
    g_fmt.tabBase = 1200;   // tabs may not go left of 1300 units: 100 pixels
    FrmRedrawTabRow(m_hFrame);
    cairo_surface_t* pImage = Image();
    EXPECT_EQ(FrmTabRowInfo(hRow)->lLeftLimit, 1300);
    const COLORREF crShade = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(PixAt(pImage, ScaleX(hRow, 50), ScaleY(hRow, 2)), crShade);
    EXPECT_NE(PixAt(pImage, ScaleX(hRow, 150), ScaleY(hRow, 2)), crShade);
}

TEST_F(TabRowTest, TheChangeCheckComparesTheRowWithTheParagraph)
{
    MakeRuler();
    HWND hRow = TabRow();
    TabRowTestSetTabs({{1800, 0x00}, {3600, 0x02}});
    FrmRedrawTabRow(m_hFrame);
    g_engCursorShown.dwMask = 0;
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), 0) << "no tab bit";
    g_engCursorShown.dwMask = kRulerUpdTabCompare;
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), 0) << "the same tabs";
    TabRowTestSetTabs({{1800, 0x00}, {3600, 0x03}});
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), -1) << "another kind";
    TabRowTestSetTabs({{1800, 0x00}});
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), -1) << "the paragraph's list ends first";
    TabRowTestSetTabs({{1800, 0x00}, {3600, 0x02}, {4800, 0x00}});
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), -1) << "the row ends first";
    TabRowTestSetTabs({{1800, 0x00}, {3600, 0x02}});
    g_engCursorShown.dwMask = kRulerUpdTabCompare | kRulerUpdDragFinish;
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), 0) << "a drag is finishing";
    g_engCursorShown.dwMask = kRulerUpdAll;
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), -1);
    // Relative tabs scrolled sideways redraw from the row's limit.
    g_fmt.tabRelative = 1;
    g_fmt.wParaLeft = 2700;
    g_fmt.tabBase = 1500;
    FrmSetTabRowRelative(hRow, 1);
    g_engCursorShown.dwMask = kRulerUpdTabScroll;
    EXPECT_EQ(FrmTabRowChanged(m_hFrame), 1200);
}

TEST_F(TabRowTest, TheIdleUpdateShowsAChangedTabSet)
{
    MakeRuler();
    HWND hRow = TabRow();
    // The engine's change test sees the new tab set and the idle pass loads it into the row.
    TabRowTestSetTabs({{2400, 0x01}});
    g_engCursorShown.fPending = 1;
    FrmRulerCaretNote(0);
    FrmRulerIdleUpdate(m_hFrame);
    EXPECT_EQ(TabRowTestTabs(hRow), (std::vector<std::string>{"2400/1"}));
    EXPECT_EQ(g_engCursorShown.dwMask, 0u) << "the values are taken as shown";
}

// A row that changed from a position on is loaded anew and painted again only from there.
TEST_F(TabRowTest, APartialRedrawPaintsFromThePositionOnAndLoadsTheWholeSet)
{
    MakeRuler();
    HWND hRow = TabRow();
    FrmRulerIdleUpdate(m_hFrame);
    RECT rc{};
    GetClientRect(hRow, &rc);
    ASSERT_GT(rc.right, FrmUnitsToPixelsX(4800));
    constexpr COLORREF kStale = RGB(255, 0, 255);
    HDC hdc = GetDC(hRow);
    HBRUSH hbr = CreateSolidBrush(kStale);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    ReleaseDC(hRow, hdc);
    TabRowTestSetTabs({{2400, 0x00}, {6000, 0x01}});
    ASSERT_EQ(FrmRedrawTabRowFrom(m_hFrame, 4800), 1);
    EXPECT_EQ(TabRowTestTabs(hRow), (std::vector<std::string>{"2400/0", "6000/1"})) << "the whole set is loaded";
    const int xFrom = FrmUnitsToPixelsX(4800);
    const auto staleIn = [&](LONG left, LONG right) {
        RECT r{left, rc.top, right, rc.bottom};
        MapWindowPoints(hRow, m_hFrame, reinterpret_cast<POINT*>(&r), 2);
        return PixCount(WndGetSurface(m_hFrame), r, kStale);
    };
    EXPECT_GT(staleIn(rc.left, xFrom - 1), 0) << "left of the position nothing is painted";
    EXPECT_EQ(staleIn(xFrom, rc.right), 0) << "from the position on the row is painted again";
}

}  // namespace
