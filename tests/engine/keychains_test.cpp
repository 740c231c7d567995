// keychains_test.cpp: the next number of a numbered sequence, and marking and clearing the
// formatter's chains of class-4 entries of the current document.
#include "keyindextest.h"

#include "dialogs/21/keyrange.h"
#include "engine/keychains.h"
#include "engine/namedentries.h"
#include "tables/tblnames.h"

namespace {

using KeyChains = KeyIndexTest;

TEST_F(KeyChains, NextSequenceCountsTheNumbersWithoutAGap)
{
    struct ROW { const char* name; std::vector<KEY> entries; WORD wNext; };
    const ROW rows[] = {
        {"0, 1 and 3", {{7, 2, 3, 0}, {7, 2, 3, 1}, {7, 2, 3, 3}}, 2},
        {"0 and 1, nothing after them in the whole index", {{7, 2, 3, 0}, {7, 2, 3, 1}}, 2},
        {"none", {}, 0},
        {"none under these words, others around them", {{7, 2, 2, 0}, {7, 2, 4, 0}, {7, 3, 3, 0}}, 0},
        {"a gap at 0", {{7, 2, 3, 1}, {7, 2, 3, 2}}, 0},
        {"0 to 2 then another third word", {{7, 2, 3, 0}, {7, 2, 3, 1}, {7, 2, 3, 2}, {7, 2, 4, 3}}, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        for (const KEY& k : row.entries)
            ASSERT_EQ(Insert(k, 16), 0);
        EXPECT_EQ(EngKeyNextSequence(7, 2, 3), row.wNext);
    }
}

TEST_F(KeyChains, EveryNumberTakenCountsRoundToZeroAndTheTablesSeeNoFreeSerial)
{
    const WORD k0 = WORD(1 | kEngNamedKeyBit);
    for (DWORD i = 0; i <= 0xFFFF; ++i)
        ASSERT_EQ(Insert({k0, 4, 5, WORD(i)}, kKeyEntryMin), 0);
    EXPECT_EQ(EngKeyNextSequence(k0, 4, 5), 0);
    EXPECT_EQ(TblNewSerial(1, 4, 5), -1);
    KEYRESULT r{{k0, 4, 5, 0}, nullptr, 0, 0};
    EngKeyEntryDelete(&r);
    EXPECT_EQ(TblNewSerial(1, 4, 5), 0);   // 0 free again
    EXPECT_TRUE(LevelsHold());
}

// Document 3's chain 5 -> 7 -> 2 -> end, with a link of another document and an entry of class 4
// whose second word is not 0 under the same ids; flags 0x0001 on each.
class KeyChainMarks : public KeyIndexTest {
protected:
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        g_eng.doc.bDocNumber = 3;
        for (const KEY& k : kAll)
            ASSERT_EQ(Insert(k, 14, 0x0001), 0);
    }
    static std::vector<WORD> Flags()
    {
        std::vector<WORD> v;
        for (const TESTENTRY& e : AllEntries())
            v.push_back(e.wFlags);
        return v;
    }
    // In key order.
    static constexpr KEY kAll[] = {
        {0x403, 0, 0, 2},   // the chain's last link
        {0x403, 0, 2, 7},
        {0x403, 0, 7, 5},   // its first
        {0x403, 1, 0, 5},   // second word 1: not a link
        {0x404, 0, 0, 5},   // document 4
    };
};

TEST_F(KeyChainMarks, MarkFollowsTheChainThroughTheThirdWords)
{
    struct ROW { const char* name; WORD x; UINT cMarked; std::vector<WORD> flags; };
    const ROW rows[] = {
        {"from its first link", 5, 3, {0x81, 0x81, 0x81, 0x01, 0x01}},
        {"from the middle", 7, 2, {0x81, 0x81, 0x01, 0x01, 0x01}},
        {"id 0 marks nothing", 0, 0, {0x01, 0x01, 0x01, 0x01, 0x01}},
        {"an id without an entry", 9, 0, {0x01, 0x01, 0x01, 0x01, 0x01}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        EXPECT_EQ(EngKeyChainMark(row.x, 0x80), row.cMarked);
        EXPECT_EQ(Flags(), row.flags);
    }
}

TEST_F(KeyChainMarks, AChainThatComesBackOnItselfEnds)
{
    ASSERT_EQ(Insert({0x403, 0, 11, 10}, 14), 0);
    ASSERT_EQ(Insert({0x403, 0, 10, 11}, 14), 0);
    EXPECT_EQ(EngKeyChainMark(10, 0x40), 0xFFFFu);
}

TEST_F(KeyChainMarks, ClearMarksClearsOnlyTheBitsOfTheDocumentsChains)
{
    struct ROW { const char* name; WORD wBits; std::vector<WORD> flags; };
    // Before: 0x80E1 on every entry; the link with second word 1 and document 4 keep it.
    const ROW rows[] = {
        {"0: the three formatter marks", 0, {0x8001, 0x8001, 0x8001, 0x80E1, 0x80E1}},
        {"one bit", 0x40, {0x80A1, 0x80A1, 0x80A1, 0x80E1, 0x80E1}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        for (const KEY& k : kAll)
            ASSERT_EQ(Insert(k, 14, 0x80E1), 0);
        EngKeyChainClearMarks(row.wBits);
        EXPECT_EQ(Flags(), row.flags);
    }
}

}  // namespace
