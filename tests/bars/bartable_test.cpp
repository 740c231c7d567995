// bartable_test.cpp: the bar table's records: a new table's values, the record's field order
// (stored part first), and the bar object's layout operations through a test double.
#include "bars/bartable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Checks the bar table's plain data and the layout interface without making a window or a real
// bar. The first two tests read a default-built table and the record's offsets and sizes, so a
// field that is moved, resized or given another starting value fails here. The last test drives
// IBarLayout through a double that works out its extents from seven equal buttons and keeps the
// dock messages it is sent. The tests share no state and can run in any order.
TEST(BarTable, ANewTableIsZeroButForTheLastThreeShortContextWords)
{
    const BARTABLE t{};
    EXPECT_EQ(t.cCreated, 0u);
    EXPECT_EQ(t.fRestored, 0u);
    for (DWORD c : t.acDocked)
        EXPECT_EQ(c, 0u);
    EXPECT_EQ(t.dwContextSlot, 0u);
    // Compared as whole vectors, so the length is held to five words as well as the values. The
    // 255s mean that filling a table with zero bytes does not give the same thing as BARTABLE{}.
    EXPECT_EQ(std::vector<WORD>(std::begin(t.awContext), std::end(t.awContext)),
              (std::vector<WORD>{0, 0, 255, 255, 255}));
    EXPECT_EQ(t.dwContextAssist, 0u);
    static_assert(std::size(BARTABLE{}.aBars) == kBarRecords);
    for (const BARINFO& b : t.aBars) {
        EXPECT_EQ(b.cbStored, 0u) << "the records start all zero";
        EXPECT_EQ(b.hWnd, nullptr);
        EXPECT_EQ(b.wResource, 0u);
    }
}

TEST(BarTable, TheRecordKeepsItsFieldsInOrderWithTheStoredPartFirst)
{
    // Every field after the one before it, the stored part (up to the large-buttons word)
    // before the run-time part.
    const std::vector<size_t> offsets = {
        offsetof(BARINFO, cbStored),      offsetof(BARINFO, szName),        offsetof(BARINFO, fShown),
        offsetof(BARINFO, wStyle),        offsetof(BARINFO, wLocation),     offsetof(BARINFO, alPalette),
        offsetof(BARINFO, cRows),         offsetof(BARINFO, wTextSize),     offsetof(BARINFO, fScrollBar),
        offsetof(BARINFO, fToolTips),     offsetof(BARINFO, szTemplate),    offsetof(BARINFO, fLargeButtons),
        offsetof(BARINFO, wStore),        offsetof(BARINFO, wResource),     offsetof(BARINFO, cxDocked),
        offsetof(BARINFO, cyDocked),      offsetof(BARINFO, hFont),         offsetof(BARINFO, wContext),
        offsetof(BARINFO, pBarObject),    offsetof(BARINFO, hWnd),          offsetof(BARINFO, lDockOrder),
        offsetof(BARINFO, fMarkedForSave), offsetof(BARINFO, fCreated),     offsetof(BARINFO, wSuspended),
        offsetof(BARINFO, fReleased),
    };
    // Strictly rising offsets, so two fields sharing storage fail too. The index names the later
    // field of a pair: "field 1" is szName against cbStored.
    for (size_t i = 1; i < offsets.size(); ++i)
        EXPECT_LT(offsets[i - 1], offsets[i]) << "field " << i;
    EXPECT_EQ(sizeof(BARINFO::szName), kBarNameChars * sizeof(WCHAR16));
    EXPECT_EQ(sizeof(BARINFO::szTemplate), size_t(kBarTemplateChars));
    EXPECT_EQ(sizeof(BARINFO::hWnd), sizeof(void*)) << "pointer fields at native width";
}

// A bar that lays its buttons out in rows of fixed-size buttons, and notes the dock messages.
class BarLayoutDouble : public IBarLayout {
public:
    // A height of 20 holds two rows, which need (7 + 1) / 2 = 4 columns, so 80 wide.
    WORD ExtentForHeight(WORD cy) override { return WORD(Columns(Rows(cy)) * kCx); }
    // A width under one button still counts as one column, which keeps the division below from
    // dividing by zero.
    WORD ExtentForWidth(WORD cx) override { return WORD(Rows(cx / kCx == 0 ? 1 : cx / kCx, true) * kCy); }
    void SetHeightFromExtent(WORD cx) override { m_cy = ExtentForWidth(cx); }
    void SetWidthFromExtent(WORD cy) override { m_cx = ExtentForHeight(cy); }
    void SetDockArea(UINT uMessage, const RECT&) override { m_messages.push_back(uMessage); }

    static constexpr int kCx = 20;
    static constexpr int kCy = 10;
    static constexpr int kButtons = 7;
    WORD m_cx = 0;
    WORD m_cy = 0;
    std::vector<UINT> m_messages;

private:
    static int Rows(int cy) { return cy / kCy == 0 ? 1 : cy / kCy; }
    static int Columns(int cRows) { return (kButtons + cRows - 1) / cRows; }
    // The unnamed bool only tells this overload from the one that takes a height.
    static int Rows(int cColumns, bool) { return (kButtons + cColumns - 1) / cColumns; }
};

TEST(BarTable, TheLayoutOperationsDockABarOnEachSide)
{
    BarLayoutDouble bar;
    IBarLayout& layout = bar;
    layout.SetWidthFromExtent(20);       // two rows: four columns
    EXPECT_EQ(bar.m_cx, 80);
    layout.SetHeightFromExtent(140);     // seven columns: one row
    EXPECT_EQ(bar.m_cy, 10);
    struct ROW { WORD wLocation; UINT uMessage; } rows[] = {
        {kBarLocLeft, 1574}, {kBarLocTop, 1575}, {kBarLocRight, 1576}, {kBarLocBottom, 1577}, {kBarLocPalette, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wLocation);
        // A palette is not docked, so its message is 0 and the loop sends nothing for it; four
        // messages remain from five rows.
        EXPECT_EQ(BarDockAreaMessage(r.wLocation), r.uMessage);
        if (r.uMessage != 0)
            layout.SetDockArea(BarDockAreaMessage(r.wLocation), RECT{0, 0, 100, 30});
    }
    EXPECT_EQ(bar.m_messages, (std::vector<UINT>{1574, 1575, 1576, 1577}));
}

}  // namespace
