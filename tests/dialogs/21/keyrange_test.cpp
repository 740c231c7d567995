// keyrange_test.cpp: key boxes over the engine's key index: the box test, the odometer step, the
// walk with its statuses and flag masks, and clearing and deleting over a box.
#include "dialogs/21/keyrange.h"

#include "engine/keyindextest.h"

#include <algorithm>

namespace {

// Builds a box with both corners inclusive and the cursor on the low corner, so a walk over it
// starts at the smallest key the box can hold. Value-initialization leaves fPastEnd at 0; a test
// that wants another starting point overwrites awCur afterwards.
KEYRANGE Range(const KEY& low, const KEY& high, WORD wMask = 0)
{
    KEYRANGE r{};
    r.wMask = wMask;
    std::copy(low.begin(), low.end(), r.awCur);
    std::copy(low.begin(), low.end(), r.awLow);
    std::copy(high.begin(), high.end(), r.awHigh);
    return r;
}

TEST(KeyRange, InRangeTestsEachWordOnItsOwn)
{
    const KEY low{5, 0, 0, 0}, high{5, 3, 0xFFFF, 0xFFFF};
    struct ROW { const char* name; KEY key; int result; };
    // 0 means inside and 1 outside. Each word is held against its own pair of bounds, so {5, 7, 0,
    // 0} fails on k1 alone: 7 is above 3, whatever k0, k2 and k3 are.
    const ROW rows[] = {
        {"the low key", low, 0},
        {"the high key", high, 0},
        {"inside", {5, 2, 7, 9}, 0},
        {"k1 above its bound although between the keys in key order", {5, 7, 0, 0}, 1},
        {"k0 below", {4, 0, 0, 0}, 1},
        {"k0 above", {6, 0, 0, 0}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngKeyInRange(row.key.data(), low.data(), high.data()), row.result);
    }
    // With low equal to high the box holds exactly one key, which shows that both bounds are
    // inclusive and that the last word is tested too.
    const KEY narrow{1, 2, 3, 4};
    EXPECT_EQ(EngKeyInRange(narrow.data(), narrow.data(), narrow.data()), 0);
    const KEY k3Above{1, 2, 3, 5};
    EXPECT_EQ(EngKeyInRange(k3Above.data(), narrow.data(), narrow.data()), 1);
}

TEST(KeyRange, StepCountsLikeAnOdometerInsideTheBox)
{
    struct ROW { const char* name; KEY cur, low, high, next; int result; };
    // Each step must give the smallest key of the box that is greater than cur. A word that passes
    // its bound carries into the word before it, and the words after the changed one restart at
    // their low bounds. From {5, 1, 0, 9} with low {5, 0, 2, 3}, k2 is raised to 2 and k3 goes
    // back to 3; keeping 9 would skip {5, 1, 2, 3} to {5, 1, 2, 8}.
    const ROW rows[] = {
        {"k3 up by one", {5, 1, 2, 3}, {5, 0, 0, 0}, {5, 3, 100, 15}, {5, 1, 2, 4}, 0},
        {"k3 carries into k2", {5, 1, 2, 15}, {5, 0, 0, 0}, {5, 3, 100, 15}, {5, 1, 3, 0}, 0},
        {"k3 and k2 carry into k1", {5, 1, 100, 15}, {5, 0, 0, 0}, {5, 3, 100, 15}, {5, 2, 0, 0}, 0},
        {"k3 past 0xFFFF carries, no wrap", {5, 1, 2, 0xFFFF}, {5, 0, 0, 0}, {5, 3, 0xFFFF, 0xFFFF}, {5, 1, 3, 0}, 0},
        {"k3 below its low bound is raised", {5, 1, 2, 0}, {5, 0, 0, 7}, {5, 3, 100, 15}, {5, 1, 2, 7}, 0},
        {"k2 below its low bound is raised and k3 restarts", {5, 1, 0, 9}, {5, 0, 2, 3}, {5, 3, 100, 15}, {5, 1, 2, 3}, 0},
        {"k2 above its bound carries and k3 restarts", {5, 1, 200, 7}, {5, 0, 0, 0}, {5, 3, 100, 15}, {5, 2, 0, 0}, 0},
        {"carry out of the box ends", {5, 3, 100, 15}, {5, 0, 0, 0}, {5, 3, 100, 15}, {6, 0, 0, 0}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        KEYRANGE r = Range(row.low, row.high);
        std::copy(row.cur.begin(), row.cur.end(), r.awCur);
        EXPECT_EQ(EngKeyRangeStep(&r), row.result);
        EXPECT_EQ(KEY(std::to_array(r.awCur)), row.next);
        // Even the row that leaves the box keeps this flag at 0, because its k0 of 6 still fits a
        // WORD and the cursor itself shows that it is outside.
        EXPECT_EQ(r.fPastEnd, 0);
    }
    // A carry beyond 0xFFFF in k0 can never be taken back into the box.
    KEYRANGE r = Range({0, 0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    // Here the high bound is the largest WORD, so no value of k0 could show that the cursor has
    // left the box. fPastEnd has to record it; without it a cursor wrapped to 0 would look like a
    // fresh start.
    std::fill(std::begin(r.awCur), std::end(r.awCur), WORD(0xFFFF));
    EXPECT_EQ(EngKeyRangeStep(&r), 1);
    EXPECT_EQ(r.fPastEnd, 1);
}

// A small index: {5,0,0,0} flags 1, {5,1,2,3} flags 2, {5,2,5,1} flags 6, {5,7,0,0} flags 2,
// {6,0,0,0} flags 2.
class KeyRangeWalk : public KeyIndexTest {
protected:
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        // The entries go in out of key order, so the order the walks answer comes from the index
        // and not from the insertions.
        ASSERT_EQ(Insert({5, 7, 0, 0}, 16, 0x0002), 0);
        ASSERT_EQ(Insert({5, 0, 0, 0}, 16, 0x0001), 0);
        ASSERT_EQ(Insert({6, 0, 0, 0}, 16, 0x0002), 0);
        ASSERT_EQ(Insert({5, 2, 5, 1}, 16, 0x0006), 0);
        ASSERT_EQ(Insert({5, 1, 2, 3}, 16, 0x0002), 0);
    }
    // The keys the walk answers, then its final status; bounded, so a walk that never ends fails.
    static std::pair<std::vector<KEY>, int> Walk(KEYRANGE r)
    {
        std::vector<KEY> keys;
        KEYRESULT res{};
        for (int i = 0; i < 100; ++i) {
            const int status = EngKeyIndexNext(&r, &res);
            if (status != kKeyNextFound) {
                // res is reused between calls, so after a hit this also proves that the ending
                // call cleared the block pointer of the previous one.
                EXPECT_EQ(res.pBlock, nullptr);
                return {keys, status};
            }
            // The key copied into the result must match the key stored in the entry that pBlock
            // and offEntry point to.
            for (UINT w = 0; w < kKeyWords; ++w)
                EXPECT_EQ(KeyEntryWord(res.pBlock + res.offEntry, w), res.awKey[w]);
            keys.push_back(std::to_array(res.awKey));
        }
        ADD_FAILURE() << "the walk did not end";
        return {keys, -1};
    }
};

TEST_F(KeyRangeWalk, VisitsTheBoxInKeyOrderWithTheMask)
{
    struct ROW { const char* name; KEY low, high; WORD wMask; std::vector<KEY> keys; int status; };
    // The final status tells why the walk stopped. In the first row {6, 0, 0, 0} still follows the
    // box, so it ends outside; in the second that entry belongs to the box and nothing follows it,
    // so the chain ends. The exact box steps from {5, 1, 2, 3} to {6, 1, 2, 3}, which is already
    // out of range. Bit 0x8000 in a mask switches from all of the other bits to any of them: flags
    // 2 fail 0x0006 but pass 0x8006.
    const ROW rows[] = {
        {"k1 outside passed over; ends outside", {5, 0, 0, 0}, {5, 3, 0xFFFF, 0xFFFF}, 0,
         {{5, 0, 0, 0}, {5, 1, 2, 3}, {5, 2, 5, 1}}, kKeyNextOutside},
        {"the chain ends", {5, 0, 0, 0}, {6, 3, 0xFFFF, 0xFFFF}, 0,
         {{5, 0, 0, 0}, {5, 1, 2, 3}, {5, 2, 5, 1}, {6, 0, 0, 0}}, kKeyNextChainEnd},
        {"mask 0x0006 needs both bits", {5, 0, 0, 0}, {6, 0xFFFF, 0xFFFF, 0xFFFF}, 0x0006, {{5, 2, 5, 1}}, kKeyNextChainEnd},
        {"mask 0x8006 takes either bit", {5, 0, 0, 0}, {5, 0xFFFF, 0xFFFF, 0xFFFF}, 0x8006,
         {{5, 1, 2, 3}, {5, 2, 5, 1}, {5, 7, 0, 0}}, kKeyNextOutside},
        {"an exact box: its step carries out of it", {5, 1, 2, 3}, {5, 1, 2, 3}, 0, {{5, 1, 2, 3}}, kKeyNextNone},
        {"a box with no entry", {5, 3, 0, 0}, {5, 6, 0xFFFF, 0xFFFF}, 0, {}, kKeyNextOutside},
        {"a box before every entry", {1, 0, 0, 0}, {1, 0xFFFF, 0xFFFF, 0xFFFF}, 0, {}, kKeyNextOutside},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [keys, status] = Walk(Range(row.low, row.high, row.wMask));
        EXPECT_EQ(keys, row.keys);
        EXPECT_EQ(status, row.status);
    }
}

TEST_F(KeyRangeWalk, StatusesOfTheEdges)
{
    KEYRANGE r = Range({5, 0, 0, 0}, {5, 0xFFFF, 0xFFFF, 0xFFFF});
    r.awCur[0] = 6;   // already beyond the box
    KEYRESULT res{};
    EXPECT_EQ(EngKeyIndexNext(&r, &res), kKeyNextNone);
    // A walk that has ended answers 1 from then on.
    r = Range({5, 0, 0, 0}, {5, 0, 0xFFFF, 0xFFFF});
    // The box holds only {5, 0, 0, 0}; the second call meets {5, 1, 2, 3} and ends outside. The
    // ended state lives in r, so a new walk needs a rebuilt range.
    EXPECT_EQ(EngKeyIndexNext(&r, &res), kKeyNextFound);
    EXPECT_EQ(EngKeyIndexNext(&r, &res), kKeyNextOutside);
    EXPECT_EQ(EngKeyIndexNext(&r, &res), kKeyNextNone);

    EngKeyIndexFreeLevels();
    // An index without entries has its own status, distinct from that of a cursor that is out of
    // its box.
    r = Range({5, 0, 0, 0}, {5, 0xFFFF, 0xFFFF, 0xFFFF});
    EXPECT_EQ(EngKeyIndexNext(&r, &res), kKeyNextEmpty);
}

// Deleting a box answers the status that ended its walk, and leaves exactly the entries outside
// the box (or refused by its mask).
TEST_F(KeyRangeWalk, RangeDeleteAnswersTheStatusThatEndedItsWalk)
{
    struct ROW { const char* name; KEY low, high; WORD wMask; std::vector<KEY> left; int status; };
    // In the second row {6, 0, 0, 0} survives although it sorts between the corners, because its
    // k1 of 0 is below 2. The last row ends empty and not at the chain end, since the deletion
    // took the last entry.
    const ROW rows[] = {
        {"entries after the box", {5, 0, 0, 0}, {5, 3, 0xFFFF, 0xFFFF}, 0, {{5, 7, 0, 0}, {6, 0, 0, 0}}, kKeyNextOutside},
        {"the box runs past the last entry", {5, 2, 0, 0}, {9, 0xFFFF, 0xFFFF, 0xFFFF}, 0,
         {{5, 0, 0, 0}, {5, 1, 2, 3}, {6, 0, 0, 0}}, kKeyNextChainEnd},
        {"an exact box", {5, 1, 2, 3}, {5, 1, 2, 3}, 0,
         {{5, 0, 0, 0}, {5, 2, 5, 1}, {5, 7, 0, 0}, {6, 0, 0, 0}}, kKeyNextNone},
        {"a mask keeps what it refuses", {5, 0, 0, 0}, {6, 0xFFFF, 0xFFFF, 0xFFFF}, 0x0002, {{5, 0, 0, 0}}, kKeyNextChainEnd},
        {"everything: the index ends empty", {0, 0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 0, {}, kKeyNextEmpty},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row deletes entries, so the index is emptied and refilled to give every row the
        // same five.
        EngKeyIndexFreeLevels();
        for (const auto& [key, wFlags] : std::vector<std::pair<KEY, WORD>>{
                 {{5, 7, 0, 0}, 0x0002}, {{5, 0, 0, 0}, 0x0001}, {{6, 0, 0, 0}, 0x0002},
                 {{5, 2, 5, 1}, 0x0006}, {{5, 1, 2, 3}, 0x0002}})
            ASSERT_EQ(Insert(key, 16, wFlags), 0);
        KEYRANGE r = Range(row.low, row.high, row.wMask);
        EXPECT_EQ(EngKeyRangeDelete(&r), row.status);
        std::vector<KEY> left;
        for (const TESTENTRY& e : AllEntries())
            left.push_back(e.key);
        EXPECT_EQ(left, row.left);
    }
    // A deletion over an empty index answers so at once.
    KEYRANGE r = Range({5, 0, 0, 0}, {5, 0xFFFF, 0xFFFF, 0xFFFF});
    // This relies on the last row of the table having emptied the index; a row added after it that
    // leaves entries would change the answer.
    EXPECT_EQ(EngKeyRangeDelete(&r), kKeyNextEmpty);
}

TEST_F(KeyRangeWalk, ClearFlagsTouchesOnlyTheBox)
{
    const KEY low{5, 0, 0, 0}, high{5, 3, 0xFFFF, 0xFFFF};
    // The bits of 0x0003 are cleared one by one, not only where both are set: flags 1 and 2 become
    // 0, and 6 becomes 4. {5, 7, 0, 0} and {6, 0, 0, 0} keep their 2.
    EngKeyRangeClearFlags(low.data(), high.data(), 0x0003);
    std::vector<std::pair<KEY, WORD>> got;
    for (const TESTENTRY& e : AllEntries())
        got.emplace_back(e.key, e.wFlags);
    EXPECT_EQ(got, (std::vector<std::pair<KEY, WORD>>{
                       {{5, 0, 0, 0}, 0}, {{5, 1, 2, 3}, 0}, {{5, 2, 5, 1}, 0x0004},
                       {{5, 7, 0, 0}, 0x0002}, {{6, 0, 0, 0}, 0x0002}}));
}

TEST_F(KeyRangeWalk, EntryDeleteRemovesOnlyAnEqualKey)
{
    // {5, 1, 2, 4} would sort right after the existing {5, 1, 2, 3}, so a deletion that took the
    // nearest entry instead of an equal one would show here. Only the key is filled in; the
    // deletion finds the entry itself.
    KEYRESULT absent{{5, 1, 2, 4}, nullptr, 0, 0};
    EngKeyEntryDelete(&absent);
    EXPECT_EQ(AllEntries().size(), 5u);
    KEYRESULT present{{5, 1, 2, 3}, nullptr, 0, 0};
    EngKeyEntryDelete(&present);
    std::vector<KEY> keys;
    for (const TESTENTRY& e : AllEntries())
        keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<KEY>{{5, 0, 0, 0}, {5, 2, 5, 1}, {5, 7, 0, 0}, {6, 0, 0, 0}}));
}

TEST_F(KeyIndexTest, RangeDeleteRemovesTheBoxOverManyBlocks)
{
    // 3 x 16 x 16 entries of 40 bytes: several blocks; delete the box k1 in [4, 9], k3 in [0, 7]
    // of k0 2, with mask 0x0001 (odd k2 carry the flag).
    for (WORD k0 = 1; k0 <= 3; ++k0)
        for (WORD k1 = 0; k1 < 16; ++k1)
            for (WORD k2 = 0; k2 < 16; ++k2)
                ASSERT_EQ(Insert({k0, k1, k2, WORD(k1 ^ k2)}, 40, WORD(k2 & 1)), 0);
    // Guards the premise of the test: with fewer blocks the deletion might not cross enough block
    // boundaries to mean anything.
    ASSERT_GT(Blocks().size(), 5u);
    // For k1 4 to 7, k3 is at most 7 when k2 is 0 to 7; for k1 8 and 9, when k2 is 8 to 15. Half
    // of those k2 are odd, so 6 x 4 = 24 entries go and 744 of 768 stay.
    KEYRANGE r = Range({2, 4, 0, 0}, {2, 9, 0xFFFF, 7}, 0x0001);
    EngKeyRangeDelete(&r);
    size_t cDeleted = 0;
    for (WORD k0 = 1; k0 <= 3; ++k0)
        for (WORD k1 = 0; k1 < 16; ++k1)
            for (WORD k2 = 0; k2 < 16; ++k2) {
                const bool fGone = k0 == 2 && k1 >= 4 && k1 <= 9 && (k1 ^ k2) <= 7 && (k2 & 1) != 0;
                cDeleted += fGone;
                KEYRESULT res{{k0, k1, k2, WORD(k1 ^ k2)}, nullptr, 0, 0};
                // The seek answers 0 for deleted keys as well; whether the key exists is told by
                // bStatus.
                ASSERT_EQ(EngKeyIndexSeek(&res), 0);
                EXPECT_EQ(res.bStatus == kKeyFound, !fGone) << k0 << " " << k1 << " " << k2;
            }
    EXPECT_EQ(AllEntries().size(), 3u * 16 * 16 - cDeleted);
    // The heap must hold exactly the pieces the index still accounts for, so a block dropped from
    // the index but not freed would show as a surplus.
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
    EXPECT_TRUE(LevelsHold());
}

}  // namespace
