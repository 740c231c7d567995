// listwalk_test.cpp: the forward cursor and the single-slot cache over display lists (how many
// locks they take), and a line's LINESTATE recovered from the start of its page.
#include "display/lines/listwalk.h"

#include "display/driver/drawctx.h"
#include "display/lines/lineadvance.h"
#include "support/dsplistbuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(DspListCursor, WalksInsideABlockWithoutLocking)
{
    DspListBuilder b;
    // 130 lines fill two blocks of 64 and put two in a third. textStart is 1000 plus the index, so
    // a wrong record shows by its value.
    for (DWORD i = 0; i < 130; ++i)
        b.Line(0, 0, 0, 1000 + i);
    DAMLIST* pLines = &b.lists.list[kDspListLines];

    DSPLISTCURSOR c{};
    const DWORD cBefore = DamLockCalls();
    DWORD cSeen = 0;
    for (BYTE* p = DspCursorSet(&c, pLines, 0); p != nullptr; p = DspCursorNext(&c, pLines)) {
        ASSERT_EQ(reinterpret_cast<DSPLINE*>(p)->textStart, 1000 + cSeen) << "record " << cSeen;
        EXPECT_EQ(c.index, cSeen);
        ++cSeen;
    }
    EXPECT_EQ(cSeen, 130u);
    // Three blocks of 64 lines: one lock each.
    EXPECT_EQ(DamLockCalls() - cBefore, 3u);
    EXPECT_EQ(c.record, nullptr);
    EXPECT_EQ(DspCursorNext(&c, pLines), nullptr) << "a finished cursor stays at the end";

    // first and last bound the held block, and last stops at the list's final record: a full third
    // block would reach 191, but here it ends at 129.
    struct ROW { const char* name; DWORD index; DWORD first; DWORD last; };
    const ROW rows[] = {
        {"first block", 5, 0, 63},
        {"second block's first line", 64, 64, 127},
        {"last block, partly filled", 129, 128, 129},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTE* p = DspCursorSet(&c, pLines, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p, DAMlock(pLines, r.index));
        EXPECT_EQ(c.first, r.first);
        EXPECT_EQ(c.last, r.last);
    }
    EXPECT_EQ(DspCursorSet(&c, pLines, 130), nullptr) << "an index at the count gives nothing";
    EXPECT_EQ(DspCursorSet(&c, pLines, 5000), nullptr);
}

TEST(DspListSlot, ARecordOfTheHeldBlockCostsNoLock)
{
    DspListBuilder b;
    // 40 cells give one full block, 0 to 31, and a second one with 32 to 39.
    for (WORD i = 0; i < 40; ++i) {
        DSPCELL cell{};
        b.Add(kDspListCells, cell);
    }
    DAMLIST* pCells = &b.lists.list[kDspListCells];   // 32 per block
    DSPLISTSLOT slot{kDspSlotEmpty, nullptr};

    const DWORD c0 = DamLockCalls();
    void* p3 = DspSlotRecord(&slot, pCells, 3);
    EXPECT_EQ(DamLockCalls() - c0, 1u) << "an empty slot locks";
    EXPECT_EQ(p3, DAMlock(pCells, 3));
    EXPECT_EQ(slot.index, 3u);

    struct ROW { const char* name; DWORD index; DWORD locks; };
    // The rows run in order on one slot that starts at record 3. Since it holds a single block,
    // going to 33 gives up the first one, and the return to 31 costs a lock again.
    const ROW rows[] = {
        {"forwards in the block", 30, 0},
        {"backwards in the block", 0, 0},
        {"the same record again", 0, 0},
        {"another block", 33, 1},
        {"back to the first block", 31, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DWORD c = DamLockCalls();
        void* p = DspSlotRecord(&slot, pCells, r.index);
        // The count is compared before DAMlock is called below for the reference pointer, so that
        // call can't enter into it.
        EXPECT_EQ(DamLockCalls() - c, r.locks);
        EXPECT_EQ(p, DAMlock(pCells, r.index));
        EXPECT_EQ(slot.index, r.index);
    }

    // 40 is one past the last index. The failure empties the slot rather than leaving record 31 in
    // it.
    EXPECT_EQ(DspSlotRecord(&slot, pCells, 40), nullptr) << "past the count";
    EXPECT_EQ(slot.index, kDspSlotEmpty);
    EXPECT_EQ(slot.record, nullptr);
}

class DspLineStateAtLineTest : public ::testing::Test {
protected:
    // Page 0: two lines; page 1: lines 2 to 8 of assorted kinds; the lines' page fields say so.
    void SetUp() override
    {
        b.Line(0x0008, 0);
        b.Line(0x0200, 0);
        // 0x302A is a continued-area kind, but its line lies on the walked page, so the ordinary
        // step applies to it.
        const WORD kinds[] = {0x0200, 0x4A00, 0x0001, 0x302A, 0x0028, 0x8000, 0};
        for (WORD k : kinds)
            b.Line(k, 1, 3);
        b.Page(0, 2);
        for (UINT i = 0; i < kLsWords; ++i)
            start.word[i] = 10 * i;
        b.Page(2, 7, start);
        ctx.lists = &b.lists;
    }

    DspListBuilder b;
    LINESTATE start{};
    DRAWCTX ctx{};
};

TEST_F(DspLineStateAtLineTest, EachLineGetsThePageStartAdvancedOverTheLinesBefore)
{
    LINESTATE expect = start;
    for (DWORD iLine = 2; iLine < 9; ++iLine) {
        SCOPED_TRACE(iLine);
        DWORD iPage = 99;
        LINESTATE s{};
        DspLineStateAtLine(&ctx, iLine, &iPage, &s);
        EXPECT_EQ(iPage, 1u);
        EXPECT_EQ(std::memcmp(&s, &expect, sizeof s), 0);
        VwLineStateAdvance(&expect, b.At<DSPLINE>(kDspListLines, iLine), 1);
    }
}

TEST_F(DspLineStateAtLineTest, AFirstLineGetsTheStartStateUnchanged)
{
    DWORD iPage = 99;
    LINESTATE s{};
    DspLineStateAtLine(&ctx, 2, &iPage, &s);
    EXPECT_EQ(iPage, 1u);
    EXPECT_EQ(std::memcmp(&s, &start, sizeof s), 0);
}

TEST_F(DspLineStateAtLineTest, AnUnreachableRecordStopsSilently)
{
    LINESTATE s{};
    // 77 and 99 are marks that the outputs must keep when the lookup gives up.
    s.word[0] = 77;
    DWORD iPage = 99;
    DspLineStateAtLine(&ctx, 9, &iPage, &s);
    EXPECT_EQ(iPage, 99u) << "no line 9";
    EXPECT_EQ(s.word[0], 77u);

    b.At<DSPLINE>(kDspListLines, 4)->page = 5;   // a page that does not exist
    DspLineStateAtLine(&ctx, 4, &iPage, &s);
    EXPECT_EQ(iPage, 99u);
    EXPECT_EQ(s.word[0], 77u);
}

}  // namespace
