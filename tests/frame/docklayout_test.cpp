// docklayout_test.cpp: the docked toolbars' rows along the four sides, as rectangles, over fake
// bars that answer fixed extents.
#include "frame/docklayout.h"

#include "bars/bartable.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A bar that needs a fixed width across the full height and a fixed height across the full
// width, and keeps what it was told.
class DockLayoutFakeBar : public IBarLayout {
public:
    // The answers are fixed at construction, whatever height or width is offered, so the expected
    // rectangles follow from a case's numbers alone.
    DockLayoutFakeBar(WORD cxAnswer, WORD cyAnswer) : m_cxAnswer(cxAnswer), m_cyAnswer(cyAnswer) {}
    WORD ExtentForHeight(WORD) override { return m_cxAnswer; }
    WORD ExtentForWidth(WORD) override { return m_cyAnswer; }
    void SetHeightFromExtent(WORD cy) override { m_cySet = cy; }
    void SetWidthFromExtent(WORD cx) override { m_cxSet = cx; }
    void SetDockArea(UINT uMessage, const RECT& rc) override { m_areas.push_back({uMessage, rc}); }

    WORD m_cxAnswer, m_cyAnswer;
    WORD m_cxSet = 0, m_cySet = 0;
    struct Area {
        UINT uMessage;
        RECT rc;
    };
    std::vector<Area> m_areas;
};

// One bar to file in the table: iRecord is its index in aBars, lRow its row, with row 1 at the
// client's edge. cxAnswer decides the room taken on the left or right, cyAnswer the room on top or
// at the bottom.
struct DockLayoutBarCase {
    int iRecord;
    WORD wLocation;
    LONG lRow;
    WORD cxAnswer, cyAnswer, wLimit;
};
// An empty placed, unmoved or rows list checks nothing, so a case names only the records it is
// about; rcLeft and all four acRows are compared in every case.
struct DockLayoutCase {
    const char* pszName;
    std::vector<DockLayoutBarCase> bars;
    RECT rcLeft;                          // the rectangle left for the client
    std::vector<std::pair<int, RECT>> placed;   // record, its window's rectangle
    std::vector<int> unmoved;             // records whose window stays where it was
    std::vector<std::pair<int, LONG>> rows;     // record, its row afterwards
    DWORD acRows[4];                      // the row counts of left, top, right, bottom
};

constexpr RECT kDockLayoutClient{0, 0, 600, 400};
// New bars start here, outside the client area. No docked position expected below has a left edge
// of -50, so finding that value means the bar was not moved.
constexpr RECT kDockLayoutParked{-50, -50, -40, -40};

// A RECT is two POINTs in a row, hence the count of 2: both corners go from screen coordinates to
// the parent's client coordinates, in which the expected rectangles are written.
RECT DockLayoutRectOf(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool DockLayoutSame(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string DockLayoutText(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

class DockLayoutTest : public ::testing::Test {
protected:
    BARTABLE m_table{};
    HWND m_hParent = nullptr;
    // A BARINFO holds a plain pointer to its fake, which this vector owns. The fakes live on the
    // heap, so those pointers and the references AddBar returns stay valid when the vector grows,
    // until it is cleared.
    std::vector<std::unique_ptr<DockLayoutFakeBar>> m_fakes;

    void SetUp() override
    {
        m_hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
    }
    void TearDown() override
    {
        // Bars go before their parent: destroying the parent would take its children with it and
        // leave dead handles in the table.
        for (BARINFO& bar : m_table.aBars)
            if (bar.hWnd != nullptr)
                DestroyWindow(bar.hWnd);
        DestroyWindow(m_hParent);
    }
    DockLayoutFakeBar& AddBar(const DockLayoutBarCase& c)
    {
        m_fakes.push_back(std::make_unique<DockLayoutFakeBar>(c.cxAnswer, c.cyAnswer));
        BARINFO& bar = m_table.aBars[c.iRecord];
        bar.fCreated = 1;
        bar.fShown = 1;
        bar.wLocation = c.wLocation;
        bar.lDockOrder = c.lRow;
        bar.wSizeLimit = c.wLimit;
        bar.pLayout = m_fakes.back().get();
        bar.hWnd = CreateWindowExA(0, "STATIC", "", WS_CHILD, kDockLayoutParked.left, kDockLayoutParked.top, 10, 10,
                                   m_hParent, nullptr, nullptr, nullptr);
        ++m_table.cCreated;
        return *m_fakes.back();
    }
};

TEST_F(DockLayoutTest, BarsDockInRowsAlongTheirSides)
{
    // Neighbouring rows share 2 pixels: top bars of 30 and 20 need 30 + 20 - 2 = 48, and three
    // left bars of 30 need 90 - 4 = 86. Top and bottom bands run 1 pixel past each side, from -1
    // to 601. A side column reaches 2 pixels into the bands it meets: with 30 on top and 25 below,
    // it runs from 28 to 377. The row count stops at the first empty row: rows 1, 2 and 4 count as
    // 2, and row 3 alone as 0, yet those bars are all placed.
    const DockLayoutCase cases[] = {
        {"one bar on top: a band one pixel beyond both sides",
         {{0, kBarLocTop, 1, 100, 30, 500}},
         {0, 30, 600, 400},
         {{0, {-1, 0, 601, 30}}},
         {},
         {{0, 1}},
         {0, 1, 0, 0}},
        {"two top rows overlap by 2",
         {{0, kBarLocTop, 1, 100, 30, 500}, {1, kBarLocTop, 2, 100, 20, 500}},
         {0, 48, 600, 400},
         {{0, {-1, 0, 601, 30}}, {1, {-1, 28, 601, 48}}},
         {},
         {{0, 1}, {1, 2}},
         {0, 2, 0, 0}},
        {"left column between the top and bottom bands' inner edges",
         {{0, kBarLocTop, 1, 100, 30, 500}, {2, kBarLocLeft, 1, 40, 80, 500}, {3, kBarLocBottom, 1, 100, 25, 500}},
         {40, 30, 600, 375},
         {{0, {-1, 0, 601, 30}}, {2, {0, 28, 40, 377}}, {3, {-1, 375, 601, 400}}},
         {},
         {},
         {1, 1, 0, 1}},
        {"right side mirrors the left, rows counted outwards from the edge",
         {{4, kBarLocRight, 1, 30, 80, 500}, {5, kBarLocRight, 2, 20, 80, 500}},
         {0, 0, 552, 400},
         {{4, {570, 0, 600, 400}}, {5, {552, 0, 572, 400}}},
         {},
         {},
         {0, 0, 2, 0}},
        {"rows renumbered from 1 while the slots are filled",
         {{0, kBarLocLeft, 1, 30, 80, 500}, {1, kBarLocLeft, 2, 30, 80, 500}, {2, kBarLocLeft, 4, 30, 80, 500}},
         {86, 0, 600, 400},
         {{0, {0, 0, 30, 400}}, {1, {28, 0, 58, 400}}, {2, {56, 0, 86, 400}}},
         {},
         {{0, 1}, {1, 2}, {2, 4}},
         {2, 0, 0, 0}},
        {"a side whose row 1 is empty keeps its numbering",
         {{0, kBarLocBottom, 3, 30, 20, 500}},
         {0, 0, 600, 380},
         {{0, {-1, 380, 601, 400}}},
         {},
         {{0, 3}},
         {0, 0, 0, 0}},
        {"two bars in one row slot: only the one filed last is placed and takes room",
         {{0, kBarLocTop, 1, 100, 30, 500}, {1, kBarLocTop, 1, 100, 20, 500}},
         {0, 20, 600, 400},
         {{1, {-1, 0, 601, 20}}},
         {0},
         {},
         {0, 1, 0, 0}},
        {"extents clamped: 0 gives 1, at or above the limit gives the limit",
         {{0, kBarLocTop, 1, 100, 0, 500}, {1, kBarLocLeft, 1, 90, 80, 24}},
         {24, 1, 600, 400},
         {{0, {-1, 0, 601, 1}}, {1, {0, -1, 24, 400}}},
         {},
         {},
         {1, 1, 0, 0}},
        {"a floating bar is not moved and takes no room",
         {{6, kBarLocPalette, 1, 100, 30, 500}},
         {0, 0, 600, 400},
         {},
         {6},
         {},
         {0, 0, 0, 0}},
    };
    for (const DockLayoutCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The fixture has already run SetUp once, so each case first takes down that parent or the
        // previous case's windows. The table is emptied only after TearDown, which finds the bars
        // through it; the last case is left to the fixture's own TearDown.
        TearDown();
        m_table = BARTABLE{};
        m_fakes.clear();
        SetUp();
        for (const DockLayoutBarCase& b : c.bars)
            AddBar(b);
        RECT rc = kDockLayoutClient;
        HDWP hdwp = BeginDeferWindowPos(8);
        // The handle may change as moves are added, so the returned one replaces it. The bars move
        // at EndDeferWindowPos, and their rectangles are read only after that.
        hdwp = FrmLayoutDockedBars(m_table, &rc, hdwp, nullptr);
        ASSERT_NE(hdwp, nullptr);
        EndDeferWindowPos(hdwp);
        EXPECT_TRUE(DockLayoutSame(rc, c.rcLeft)) << DockLayoutText(rc);
        for (const auto& [iRecord, rcBar] : c.placed)
            EXPECT_TRUE(DockLayoutSame(DockLayoutRectOf(m_table.aBars[iRecord].hWnd), rcBar))
                << "record " << iRecord << " at " << DockLayoutText(DockLayoutRectOf(m_table.aBars[iRecord].hWnd));
        for (int iRecord : c.unmoved)
            EXPECT_EQ(DockLayoutRectOf(m_table.aBars[iRecord].hWnd).left, kDockLayoutParked.left) << "record " << iRecord;
        for (const auto& [iRecord, lRow] : c.rows)
            EXPECT_EQ(m_table.aBars[iRecord].lDockOrder, lRow) << "record " << iRecord;
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(m_table.acDocked[s], c.acRows[s]) << "side " << s;
    }
}

TEST_F(DockLayoutTest, NoBarPresentLeavesTheRectangleAndHandle)
{
    // A bar record filled but the created count 0: nothing is asked.
    AddBar({0, kBarLocTop, 1, 100, 30, 500});
    m_table.cCreated = 0;
    RECT rc = kDockLayoutClient;
    HDWP hdwp = BeginDeferWindowPos(8);
    EXPECT_EQ(FrmLayoutDockedBars(m_table, &rc, hdwp, nullptr), hdwp);
    EndDeferWindowPos(hdwp);
    EXPECT_TRUE(DockLayoutSame(rc, kDockLayoutClient));
    EXPECT_TRUE(m_fakes[0]->m_areas.empty());
}

TEST_F(DockLayoutTest, HiddenBarsAndTheLastTwoRecordsTakeNoPart)
{
    AddBar({0, kBarLocTop, 1, 100, 30, 500});
    // AddBar marks a bar as shown, so record 0 is hidden afterwards. Records 11 and 12 stay shown,
    // with sides and rows of their own, and cCreated is 3; only their place in the table keeps
    // them out.
    m_table.aBars[0].fShown = 0;
    AddBar({11, kBarLocTop, 1, 100, 30, 500});
    AddBar({12, kBarLocLeft, 1, 30, 30, 500});
    RECT rc = kDockLayoutClient;
    (void)FrmLayoutDockedBars(m_table, &rc, nullptr, nullptr);
    EXPECT_TRUE(DockLayoutSame(rc, kDockLayoutClient)) << DockLayoutText(rc);
    for (const auto& pFake : m_fakes)
        EXPECT_TRUE(pFake->m_areas.empty());
}

TEST_F(DockLayoutTest, EveryBarIsToldTheFourDockAreasAndItsSizes)
{
    DockLayoutFakeBar& top = AddBar({0, kBarLocTop, 1, 100, 30, 500});
    DockLayoutFakeBar& floating = AddBar({1, kBarLocPalette, 1, 100, 30, 500});
    RECT rc = kDockLayoutClient;
    (void)FrmLayoutDockedBars(m_table, &rc, nullptr, nullptr);
    // The bar on top is told both sizes: the height it docks with and the width it would need on a
    // side.
    EXPECT_EQ(top.m_cySet, 30);
    EXPECT_EQ(top.m_cxSet, 100);
    for (const DockLayoutFakeBar* pBar : {&top, &floating}) {
        ASSERT_EQ(pBar->m_areas.size(), 4u);
        for (UINT i = 0; i < 4; ++i)
            EXPECT_EQ(pBar->m_areas[i].uMessage, kBarMsgDockLeft + i);
        // The top area is the 30 pixels the one docked bar takes. No bar is on the left, so that
        // area has no width, and it starts at 30 - 2 = 28 because of the overlap with the top
        // band. The floating bar is told the same areas, though it takes no room itself.
        EXPECT_TRUE(DockLayoutSame(pBar->m_areas[1].rc, RECT{0, 0, 600, 30})) << DockLayoutText(pBar->m_areas[1].rc);
        EXPECT_TRUE(DockLayoutSame(pBar->m_areas[0].rc, RECT{0, 28, 0, 400})) << DockLayoutText(pBar->m_areas[0].rc);
    }
    EXPECT_EQ(m_table.aBars[0].cyDocked, 30);
}

// A container that grants or refuses border space and keeps what it was set.
class DockLayoutContainer : public IFrmInPlaceBorder {
public:
    explicit DockLayoutContainer(BOOL fGrant) : m_fGrant(fGrant) {}
    BOOL RequestBorderSpace(const RECT& rc) override
    {
        m_rcAsked = rc;
        return m_fGrant;
    }
    void SetBorderSpace(const RECT& rc) override { m_rcSet = rc; }
    BOOL m_fGrant;
    // Both records start at -1 in each field, so a call that never came cannot pass for the
    // all-zero border of a refusal.
    RECT m_rcAsked{-1, -1, -1, -1};
    RECT m_rcSet{-1, -1, -1, -1};
};

// Border rectangles hold a width for each side, not corners: 30 on the left and 20 at the bottom
// ask for {30, 0, 0, 20}. After a refusal the container is set a zero border and the left bar
// stays parked.
TEST_F(DockLayoutTest, InPlaceContainerGrantsOrRefusesTheBorder)
{
    struct {
        BOOL fGrant;
        RECT rcSet;
        LONG xBarLeft;   // where the left bar's window ends up
    } const cases[] = {
        {TRUE, {30, 0, 0, 20}, 0},
        {FALSE, {0, 0, 0, 0}, kDockLayoutParked.left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fGrant);
        TearDown();
        m_table = BARTABLE{};
        m_fakes.clear();
        SetUp();
        AddBar({0, kBarLocLeft, 1, 30, 80, 500});
        AddBar({1, kBarLocBottom, 1, 100, 20, 500});
        DockLayoutContainer container(c.fGrant);
        RECT rc = kDockLayoutClient;
        (void)FrmLayoutDockedBars(m_table, &rc, nullptr, &container);
        EXPECT_TRUE(DockLayoutSame(container.m_rcAsked, RECT{30, 0, 0, 20})) << DockLayoutText(container.m_rcAsked);
        EXPECT_TRUE(DockLayoutSame(container.m_rcSet, c.rcSet)) << DockLayoutText(container.m_rcSet);
        // No deferred handle was passed in, so a granted bar must already be in place when the
        // layout returns.
        EXPECT_EQ(DockLayoutRectOf(m_table.aBars[0].hWnd).left, c.xBarLeft);
    }
}

}  // namespace
