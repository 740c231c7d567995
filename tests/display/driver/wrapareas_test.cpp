// Tests of the wrap-area list: clipping a widened rectangle, the entries of contour bands, a list
// that cannot grow, and what a box's wrap record gets.
#include "display/driver/wrapareas.h"

#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The wrap list is global, so it is emptied before and after each test. The teardown also ends a
// heap failure that a test stopped by an assertion may have left armed.
class WrapAreaTest : public ::testing::Test {
protected:
    void SetUp() override { DspWrapListReset(); }
    void TearDown() override
    {
        PlatHeapFailReset();
        DspWrapListReset();
        g_dspWrap.wOwner = 0;
    }
    // Returns a copy, so an entry a test holds does not depend on the list's storage when later
    // appends make it grow.
    static DSPWRAPENTRY At(DWORD i) { return *static_cast<const DSPWRAPENTRY*>(DAMlock(&g_dspWrap.list, i)); }
};

TEST_F(WrapAreaTest, ClipWidensByTheInsetAndKeepsInsideTheBounds)
{
    // The inset pushes each edge outwards: 100 - 10 = 90, 200 - 20 = 180, 300 + 30 = 330 and 400 +
    // 40 = 440. In the second row 5 - 10 gives -5, which is raised to 0 although the bounds would
    // allow -100.
    const struct {
        const char* name;
        RECT16 rc, inset, bounds, expected;
    } rows[] = {
        {"widened", {100, 200, 300, 400}, {10, 20, 30, 40}, {0, 0, 1000, 1000}, {90, 180, 330, 440}},
        {"left and top not below 0", {5, 5, 50, 50}, {10, 20, 0, 0}, {-100, -100, 1000, 1000}, {0, 0, 50, 50}},
        {"right not below left", {100, 100, 50, 50}, {0, 0, 0, 0}, {0, 0, 1000, 1000}, {100, 100, 100, 100}},
        {"cut to the bounds", {100, 100, 900, 900}, {50, 50, 50, 50}, {80, 90, 920, 930}, {80, 90, 920, 930}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The rectangle is changed in place, so the row's own is copied first.
        RECT16 rc = r.rc;
        DspClipWrapRect(&rc, r.inset, r.bounds);
        EXPECT_EQ(rc.left, r.expected.left);
        EXPECT_EQ(rc.top, r.expected.top);
        EXPECT_EQ(rc.right, r.expected.right);
        EXPECT_EQ(rc.bottom, r.expected.bottom);
    }
}

TEST_F(WrapAreaTest, BandsBecomeEntriesAfterTheWholeRectangle)
{
    // The owner is not an argument of the append call; the entries take it from this global.
    g_dspWrap.wOwner = 0x1234;
    // A base 1000 wide and 2000 high from (100, 200); two bands, the left half and the lower half.
    const RECT16 base{100, 200, 1099, 2199};
    // Each band is four words, left, top, right and bottom, as fractions of the base with 0xFFFF
    // for its full width or height.
    const WORD bands[] = {0, 0, 0x8000, 0xFFFF, 0, 0x8000, 0xFFFF, 0xFFFF};
    const RECT16 inset{0, 0, 0, 0};
    const RECT16 bounds{0, 0, 5000, 5000};
    ASSERT_EQ(DspAppendWrapEntries(2, bands, base, inset, bounds, 0x40, 3, 7, 0x55), 1);
    // Two bands make three entries, the whole rectangle in front and then one for each band.
    ASSERT_EQ(g_dspWrap.list.cRecords, 3u);
    EXPECT_EQ(g_dspWrap.cCount, 3u) << "the count in force is the list's end";
    const DSPWRAPENTRY whole = At(0);
    EXPECT_EQ(whole.kind, 4) << "kind + 1";
    EXPECT_EQ(whole.word, 2) << "the band count";
    EXPECT_EQ(whole.flags, 0x40);
    EXPECT_EQ(whole.param, 7);
    EXPECT_EQ(whole.owner, 0x1234);
    EXPECT_EQ(whole.left, 100);
    EXPECT_EQ(whole.bottom, 2199);
    const DSPWRAPENTRY left = At(1);
    // The bands keep the kind passed in, 3, while the whole rectangle in front of them has 4. The
    // last argument, 0x55, becomes the band's word.
    EXPECT_EQ(left.kind, 3);
    EXPECT_EQ(left.word, 0x55);
    EXPECT_EQ(left.left, 100);
    // Worked out: 0x8000 * 1000 / 0xFFFF is 500 in whole numbers, so the edge is 100 + 500 - 1 =
    // 599. Edges are inclusive, as in the base, where 100 to 1099 is 1000 wide.
    EXPECT_EQ(left.right, 100 + 0x8000L * 1000 / 0xFFFF - 1) << "the right edge one less";
    EXPECT_EQ(left.top, 200);
    EXPECT_EQ(left.bottom, 2199);
    const DSPWRAPENTRY lower = At(2);
    // Here 0x8000 * 2000 / 0xFFFF gives 1000, so the lower half starts at 1200; a top edge has
    // nothing taken off.
    EXPECT_EQ(lower.top, 200 + 0x8000L * 2000 / 0xFFFF);
    EXPECT_EQ(lower.right, 1099);

    // One band without band data is the base itself, widened and clipped.
    ASSERT_EQ(DspAppendWrapEntries(1, nullptr, base, RECT16{10, 10, 10, 10}, RECT16{0, 0, 1105, 5000}, 0, 2, 0, 9), 1);
    // A single band adds one entry with no whole rectangle before it, so the list goes from 3 to
    // 4.
    ASSERT_EQ(g_dspWrap.list.cRecords, 4u);
    const DSPWRAPENTRY one = At(3);
    EXPECT_EQ(one.kind, 2);
    EXPECT_EQ(one.left, 90);
    // Widening gives 1099 + 10 = 1109, which the bounds then cut to 1105.
    EXPECT_EQ(one.right, 1105);
    EXPECT_EQ(one.word, 9);
}

TEST_F(WrapAreaTest, BandsOfABaseAsWideAsTheRangeDoNotOverflow)
{
    // 60,001 units wide: 0xFFFF times the width does not fit 32 bits.
    const RECT16 base{-30000, 0, 30000, 99};
    const WORD band[] = {0x8000, 0, 0xFFFF, 0xFFFF};
    ASSERT_EQ(DspAppendWrapEntries(1, band, base, RECT16{}, RECT16{-32000, 0, 32000, 100}, 0, 1, 0, 0), 1);
    const DSPWRAPENTRY e = At(0);
    // The left edge comes to -30000 + 30000 = 0. For the right edge 0xFFFF * 60001 is
    // 3,932,165,535, more than a signed 32-bit value holds, so the scaling needs a wider type.
    EXPECT_EQ(e.left, -30000 + int64_t(0x8000) * 60001 / 0xFFFF);
    EXPECT_EQ(e.right, 30000);
}

TEST_F(WrapAreaTest, AListThatCannotGrowAnswers0WithNothingWritten)
{
    const RECT16 base{0, 0, 99, 99};
    const WORD bands[] = {0, 0, 0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF};
    // Arms a failure in the heap the list grows from, so the append must give up.
    PlatHeapFailAt(DamHeap(), 1);
    EXPECT_EQ(DspAppendWrapEntries(2, bands, base, RECT16{}, base, 0, 1, 0, 0), 0);
    EXPECT_EQ(g_dspWrap.list.cRecords, 0u);
    EXPECT_EQ(g_dspWrap.cCount, 0u);
    PlatHeapFailReset();
    // The same call goes through once the failure is lifted, and a count of exactly 3 shows that
    // the failed attempt left no entry behind.
    EXPECT_EQ(DspAppendWrapEntries(2, bands, base, RECT16{}, base, 0, 1, 0, 0), 1);
    EXPECT_EQ(g_dspWrap.list.cRecords, 3u);
}

TEST_F(WrapAreaTest, ABoxsWrapRecordTakesItsKindsSideAndFlags)
{
    // Two bands: the upper left quarter, and the area from a quarter of the way in to the far
    // corner.
    const WORD contour[] = {0, 0, 0x8000, 0x8000, 0x4000, 0x4000, 0xFFFF, 0xFFFF};
    // The record's flags 0x30 act differently by content: with content kind 2 they force side 1,
    // nibble 6 and no wrap, but with content flag 0x10 they cancel the no-wrap flag. The entry
    // count follows the points: 2 give 3 entries, 1 gives 1 and 0 gives none.
    const struct {
        const char* name;
        BYTE bWrap, bContentKind, bContentFlags, bWrapFlags, recFlags;
        WORD cPoints;
        BYTE kindLow, sideKind, entryFlags;
        WORD cEntries;
    } rows[] = {
        {"content kind 1", 0x12, 1, 0, 0, 0, 2, 2, 1, 0, 3},
        {"content kind 2", 0x12, 2, 0, 0, 0, 2, 2, 2, 0, 3},
        {"content kind 2 with flags 0x30: side 1, nibble 6", 0x12, 2, 0, 0, 0x30, 2, 6, 1, kDweNoWrap, 3},
        {"wrap nibble 6", 0x06, 0, 0, 0, 0, 1, 6, 0, kDweNoWrap, 1},
        {"content flag 0x10", 0x02, 0, 0x10, 0, 0, 1, 2, 0, kDweNoWrap, 1},
        {"content flag 0x10 under flags 0x30", 0x02, 0, 0x10, 0, 0x30, 1, 2, 0, 0, 1},
        {"wrap flag 0x10", 0x02, 0, 0, 0x10, 0, 1, 2, 0, kDweOwnContour, 1},
        {"no points", 0x12, 1, 0, 0, 0, 0, 2, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DspWrapListReset();
        DAMadd(&g_dspWrap.list, nullptr);   // an entry already there: the record notes the end
        DSPBOXWRAPATTRS attrs{r.bWrap, r.bContentKind, r.bContentFlags, r.bWrapFlags, {100, 100, 1099, 1099},
                              {}, {0, 0, 5000, 5000}, contour, r.cPoints};
        DSPBOXWRAP wrap{};
        wrap.flags = r.recFlags;
        EXPECT_EQ(DspAddBoxWrapAreas(attrs, &wrap), 1);
        EXPECT_EQ(wrap.kindHigh, r.bWrap >> 4);
        EXPECT_EQ(wrap.kindLow, r.kindLow);
        // One entry was in the list beforehand, so the box's own entries start at index 1, and the
        // total below is 1 plus what the box added.
        EXPECT_EQ(wrap.iListEnd, 1u);
        EXPECT_EQ(wrap.cEntries, r.cEntries);
        EXPECT_EQ(wrap.sideKind, r.sideKind);
        EXPECT_EQ(wrap.entryFlags, r.entryFlags);
        EXPECT_EQ(g_dspWrap.list.cRecords, 1u + r.cEntries);
    }
    // Wrap kind 0x30: the base is the contour's bounds.
    DSPBOXWRAPATTRS attrs{0x32, 0, 0, 0, {100, 100, 1099, 1099}, {}, {0, 0, 5000, 5000}, contour + 4, 1};
    DSPBOXWRAP wrap{};
    ASSERT_EQ(DspAddBoxWrapAreas(attrs, &wrap), 1);
    // Skipping four words leaves the second band alone. 0x4000 * 1000 / 0xFFFF is 250, so the base
    // now starts at 350 instead of 100, while its right edge stays at 1099.
    EXPECT_EQ(wrap.rcBase.left, 100 + 0x4000L * 1000 / 0xFFFF);
    EXPECT_EQ(wrap.rcBase.right, 1099);
}

}  // namespace
