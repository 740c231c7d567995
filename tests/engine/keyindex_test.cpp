// keyindex_test.cpp: the key index: new blocks, seeking along the chain, insertion with its
// replacements and splits, allocation failures, and a long random run against a model.
#include "keyindextest.h"

#include "dialogs/21/keyrange.h"
#include "platform/win/heap.h"

#include <map>
#include <random>

namespace {

using KeyIndex = KeyIndexTest;

// Exercises the key index, a chain of fixed-size blocks whose entries are sorted by a four-word
// key, with level pages above that lead a seek to the right block. Entries go in through the
// fixture's Insert, and the tests then read the structure back block by block, seek the keys again
// and count the heap's pieces. The heap can be told to fail at a chosen allocation, which shows
// that a refused insertion changes nothing. A long random run at the end compares the index with a
// std::map.
TEST_F(KeyIndex, NewBlockHasTheHeaderOfAnEmptyBlock)
{
    BYTE* p = EngNewKeyIndexBlock();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(KeyBlockUsedRaw(p), kKeyBlockHeader);
    EXPECT_EQ(KeyBlockPrev(p), nullptr);
    EXPECT_EQ(KeyBlockNext(p), nullptr);
    EXPECT_EQ(HeapSize(EngHeap(), 0, p), kKeyBlockSize);
    EngHeapFree(p);
    EXPECT_TRUE(NoticeCodes().empty());

    // The block made above is already freed, so the count of 0 below shows that the failed call
    // left nothing behind.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngNewKeyIndexBlock(), nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), 0u);
}

TEST_F(KeyIndex, SeekAnswersWhereTheKeyStandsInABlock)
{
    KEYRESULT r{{5, 0, 0, 0}, nullptr, 0, 0};
    // With no block to point into, the seek answers 1 and a null pBlock; once a block exists it
    // answers 0 even for a key that is absent, and bStatus tells the difference.
    EXPECT_EQ(EngKeyIndexSeek(&r), 1);   // empty index
    EXPECT_EQ(r.pBlock, nullptr);
    EXPECT_EQ(r.bStatus, kKeyAfter);

    ASSERT_EQ(Insert({5, 0, 0, 1}, 20), 0);
    ASSERT_EQ(Insert({5, 0, 0, 3}, 20), 0);
    // off is the place of the first entry not below the key, which is also where the key would be
    // inserted. With two 20-byte entries, k3 = 2 gives the header plus 20, and a key above both
    // gives the header plus 40, the end of the used part.
    struct ROW { const char* name; KEY key; BYTE bStatus; UINT off; };
    const ROW rows[] = {
        {"below the first", {5, 0, 0, 0}, kKeyBefore, kKeyBlockHeader},
        {"equal to the first", {5, 0, 0, 1}, kKeyFound, kKeyBlockHeader},
        {"between", {5, 0, 0, 2}, kKeyBefore, kKeyBlockHeader + 20},
        {"equal to the last", {5, 0, 0, 3}, kKeyFound, kKeyBlockHeader + 20},
        {"above every entry", {6, 0, 0, 0}, kKeyAfter, kKeyBlockHeader + 40},
        {"k0 decides before k3", {4, 0xFFFF, 0xFFFF, 0xFFFF}, kKeyBefore, kKeyBlockHeader},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Zeroed apart from the key, so block, status and offset all come from the seek.
        KEYRESULT res{};
        std::copy(row.key.begin(), row.key.end(), res.awKey);
        EXPECT_EQ(EngKeyIndexSeek(&res), 0);
        EXPECT_EQ(res.pBlock, g_eng.keyIndex.apHead[0]);
        EXPECT_EQ(res.bStatus, row.bStatus);
        EXPECT_EQ(res.offEntry, row.off);
    }
}

TEST_F(KeyIndex, SeekStopsAtADamagedEntry)
{
    ASSERT_EQ(Insert({1, 0, 0, 1}, 20), 0);
    ASSERT_EQ(Insert({1, 0, 0, 2}, 20), 0);
    ASSERT_EQ(Insert({1, 0, 0, 3}, 20), 0);
    BYTE* p = g_eng.keyIndex.apHead[0];
    struct ROW { const char* name; WORD cbSecond; };
    const ROW rows[] = {{"length 0", 0}, {"length below 12", 11}, {"past the used length", 2000}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Overwrites the length word of the second entry, which starts 20 bytes after the header.
        // Each row writes the same word, so nothing has to be restored between rows.
        KeyPutWord(p + kKeyBlockHeader + 20 + kKeyEntryLengthAt, row.cbSecond);
        KEYRESULT r{{1, 0, 0, 3}, nullptr, 0, 0};
        EXPECT_EQ(EngKeyIndexSeek(&r), 0);
        // The key sought really is the third entry, but without a valid second length its start
        // cannot be known.
        EXPECT_EQ(r.bStatus, kKeyAfter);   // nothing from the damaged entry on counts
        EXPECT_EQ(r.offEntry, kKeyBlockHeader + 20);
    }
}

TEST_F(KeyIndex, SeekDescendsToTheBlockWhoseFirstKeyCoversTheKey)
{
    // Three blocks, each filled by one entry: {1, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 0}.
    for (WORD k0 : {1, 3, 5})
        ASSERT_EQ(Insert({k0, 0, 0, 0}, kKeyBlockRoom), 0);
    const std::vector<BYTE*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    ASSERT_TRUE(LevelsHold());
    // bStatus is relative to the chosen block. Key 2 lies between the blocks starting at 1 and 3
    // and is answered as after the end of the first, not as before the start of the second.
    struct ROW { const char* name; KEY key; size_t iBlock; BYTE bStatus; };
    const ROW rows[] = {
        {"below every entry: the first block", {0, 0, 0, 0}, 0, kKeyBefore},
        {"in the first", {1, 0, 0, 0}, 0, kKeyFound},
        {"between the blocks: the one before", {2, 0, 0, 0}, 0, kKeyAfter},
        {"in the second", {3, 0, 0, 0}, 1, kKeyFound},
        {"above every entry: the last block", {6, 0, 0, 0}, 2, kKeyAfter},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        KEYRESULT r{};
        std::copy(row.key.begin(), row.key.end(), r.awKey);
        EXPECT_EQ(EngKeyIndexSeek(&r), 0);
        EXPECT_EQ(r.pBlock, blocks[row.iBlock]);
        EXPECT_EQ(r.bStatus, row.bStatus);
    }
}

// The free room of a block holding twenty 100-byte entries.
constexpr UINT kFullFree = kKeyBlockRoom - 2000;

// A block of twenty 100-byte entries with k3 = 10, 20, .., 200: 2,000 bytes used, kFullFree free.
class KeyIndexFull : public KeyIndexTest {
protected:
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        // The fill byte is the entry's number, so k3 is ten times the fill and an entry that was
        // moved can still be recognised by its contents.
        for (WORD i = 1; i <= 20; ++i)
            ASSERT_EQ(Insert({1, 0, 0, WORD(10 * i)}, 100, 0, BYTE(i)), 0);
        // The rows below compute with one block and exactly 2,000 used bytes, so a wrong start is
        // caught here.
        ASSERT_EQ(Blocks().size(), 1u);
        ASSERT_EQ(KeyBlockUsedRaw(g_eng.keyIndex.apHead[0]), kKeyBlockHeader + 2000);
    }
    static std::vector<WORD> K3Range(WORD first, WORD last)
    {
        std::vector<WORD> v;
        // Both ends are included: 110 to 200 gives ten entries, or 1,000 bytes.
        for (WORD k = first; k <= last; k += 10)
            v.push_back(k);
        return v;
    }
    static std::vector<WORD> Cat(std::vector<WORD> a, const std::vector<WORD>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(KeyIndexFull, AnEqualKeyOfTheSameLengthIsRewrittenInPlace)
{
    BYTE* p = g_eng.keyIndex.apHead[0];
    const std::vector<BYTE> before(p, p + kKeyBlockSize);
    ASSERT_EQ(Insert({1, 0, 0, 50}, 100, 0x0007, 0xEE), 0);
    // k3 = 50 is the fifth entry, so four entries of 100 bytes stand before it.
    const UINT off = kKeyBlockHeader + 4 * 100;
    // Compares the whole block, header and free room included, because a rewrite in place may
    // touch only the entry's own 100 bytes.
    for (UINT i = 0; i < kKeyBlockSize; ++i) {
        if (i >= off && i < off + 100)
            continue;
        ASSERT_EQ(p[i], before[i]) << "byte " << i << " moved";
    }
    EXPECT_EQ(KeyEntryFlags(p + off), 0x0007);
    EXPECT_EQ(p[off + 50], 0xEE);
}

TEST_F(KeyIndexFull, AnEqualKeyOfAnotherLengthShiftsOrMoves)
{
    // The new length replaces the old 100 bytes, so an entry may grow by kFullFree and still stay
    // in its block. A length of 600 needs 500 more bytes than before, which the block does not
    // have.
    struct ROW { const char* name; UINT cb; size_t cBlocks; };
    const ROW rows[] = {
        {"shorter", 40, 1},
        {"longer, fits the free room", 100 + kFullFree, 1},
        {"longer than the room: deleted and inserted again", 600, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework sets the fixture up once per test, so each row rebuilds the full block by
        // hand; otherwise it would start from the previous row's result.
        TearDown();
        SetUp();
        ASSERT_EQ(Insert({1, 0, 0, 110}, row.cb, 0, 0xEE), 0);
        const std::vector<TESTENTRY> all = AllEntries();
        ASSERT_EQ(all.size(), 20u);
        EXPECT_EQ(Blocks().size(), row.cBlocks);
        for (size_t i = 0; i < all.size(); ++i) {
            // A replacement keeps count and order whichever way it was done; only the eleventh
            // entry, index 10, has a new length and fill.
            EXPECT_EQ(all[i].key[3], 10 * (i + 1));
            EXPECT_EQ(all[i].cb, i == 10 ? row.cb : 100u);
            EXPECT_EQ(all[i].bFill, i == 10 ? 0xEE : BYTE(i + 1));
        }
    }
}

TEST_F(KeyIndexFull, AnEntryThatFitsMovesTheTailUp)
{
    ASSERT_EQ(Insert({1, 0, 0, 15}, kFullFree), 0);   // exactly the free room
    EXPECT_EQ(K3ByBlock(), (std::vector<std::vector<WORD>>{Cat({10, 15}, K3Range(20, 200))}));
    // The used length equals the block size, so an entry that fits to the last byte does not cause
    // a split.
    EXPECT_EQ(KeyBlockUsedRaw(g_eng.keyIndex.apHead[0]), kKeyBlockSize);
}

TEST_F(KeyIndexFull, AFullBlockSplitsIntoOneOrTwoNewBlocks)
{
    struct ROW {
        const char* name;
        WORD k3;
        UINT cb;
        std::vector<std::vector<WORD>> blocks;   // k3 of the entries, block by block
    };
    // The head before 105 and the tail after it take 1,000 bytes each. An entry of 100 fits after
    // the head; one of 1,100 would make 2,100 with either side, more than a block's room, and so
    // stands alone. The edge row makes kKeyBlockRoom + 1 with either side. Before 200 the head is
    // 1,900 bytes and the tail 100, so there the entry joins the tail, up to exactly
    // kKeyBlockRoom.
    const ROW rows[] = {
        {"at the end: alone in a new block", 1000, 100, {K3Range(10, 200), {1000}}},
        {"at the start: alone before the old contents", 5, 100, {{5}, K3Range(10, 200)}},
        {"in the middle, fits after the head", 105, 100, {Cat(K3Range(10, 100), {105}), K3Range(110, 200)}},
        {"in the middle, beside the tail", 195, 200, {K3Range(10, 190), {195, 200}}},
        {"in the middle, two new blocks", 105, 1100, {K3Range(10, 100), {105}, K3Range(110, 200)}},
        // Entry and tail one byte over a block's room, and exactly at it.
        {"two new blocks at the edge", 105, kKeyBlockRoom + 1 - 1000, {K3Range(10, 100), {105}, K3Range(110, 200)}},
        {"beside the tail, filling the new block", 195, kKeyBlockRoom - 100, {K3Range(10, 190), {195, 200}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ASSERT_EQ(Insert({1, 0, 0, row.k3}, row.cb, 0, 0xEE), 0);
        EXPECT_EQ(K3ByBlock(), row.blocks);
        EXPECT_EQ(AllEntries().size(), 21u);
        // The blocks and the one page of level 1 that the split made.
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), row.blocks.size() + 1);
        EXPECT_TRUE(LevelsHold());
        EXPECT_TRUE(NoticeCodes().empty());
        // Every entry is still found where the seek looks for it.
        for (const TESTENTRY& e : AllEntries()) {
            // The order of the chain alone does not show that the level pages lead to the right
            // block, so each key is sought from the top again.
            KEYRESULT r{};
            std::copy(e.key.begin(), e.key.end(), r.awKey);
            ASSERT_EQ(EngKeyIndexSeek(&r), 0);
            EXPECT_EQ(r.bStatus, kKeyFound) << "k3 " << e.key[3];
        }
    }
}

TEST_F(KeyIndexFull, AFailedBlockAllocationLeavesTheIndexAsItWas)
{
    // nthFails counts allocations after SetUp: first the new blocks, then a level-1 page for each.
    // Two new blocks therefore ask for four pieces, although a finished split keeps only one page.
    struct ROW { const char* name; WORD k3; UINT cb; unsigned nthFails; };
    const ROW rows[] = {
        {"one new block, the first fails", 105, 100, 1},
        {"two new blocks, the first fails", 105, 1100, 1},
        {"two new blocks, the second fails", 105, 1100, 2},
        {"one new block, its level-1 page fails", 105, 100, 2},
        {"two new blocks, the first page fails", 105, 1100, 3},
        {"two new blocks, the second page fails", 105, 1100, 4},
        {"an equal key too long for the block", 110, 600, 1},
        {"an equal key too long for the block, the page fails", 110, 600, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        BYTE* p = g_eng.keyIndex.apHead[0];
        // Only the used part is kept for comparison; what lies in the free room has no meaning.
        const std::vector<BYTE> before(p, p + KeyBlockUsedRaw(p));
        PlatHeapFailAt(EngHeap(), row.nthFails);
        EXPECT_EQ(Insert({1, 0, 0, row.k3}, row.cb, 0, 0xEE), 1);
        EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
        // One piece is left, the original block, so whatever was allocated before the failure has
        // been given back.
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), 1u);
        EXPECT_EQ(g_eng.keyIndex.apHead[0], p);
        // For the rows with an equal key this also means that the old entry of 100 bytes is still
        // there: it must not be deleted until the memory for its successor is secured.
        EXPECT_EQ(std::vector<BYTE>(p, p + KeyBlockUsedRaw(p)), before);
    }
}

TEST_F(KeyIndex, TheFirstBlockFailingQueuesNotice2)
{
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(Insert({1, 0, 0, 0}, 12), 1);
    // A failed first insertion leaves an empty index, not a head without a usable block.
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
}

TEST_F(KeyIndex, AnEntryOfImpossibleLengthIsRefused)
{
    for (UINT cb : {0u, 11u, kKeyBlockRoom + 1}) {
        SCOPED_TRACE(cb);
        // The buffer is never shorter than the smallest entry, so the key and the length word can
        // be written and read even when the stated length is 0 or 11.
        std::vector<BYTE> e = MakeEntry({1, 0, 0, 0}, std::max(cb, kKeyEntryMin));
        KeyPutWord(e.data() + kKeyEntryLengthAt, WORD(cb));
        if (cb > kKeyBlockRoom)
            e.resize(cb);
        EXPECT_EQ(EngKeyIndexInsert(e.data()), 1);
        // The length is refused before any block is made for the empty index.
        EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
    }
    EXPECT_EQ(Insert({1, 0, 0, 0}, kKeyBlockRoom), 0);   // the largest that fits a block
}

TEST_F(KeyIndex, RandomInsertsAndDeletesKeepOrderAndMatchAModel)
{
    // The fixed seed repeats the same sequence in each run, so the step number in a failure leads
    // back to the same state.
    std::mt19937 rng(20261214);
    std::map<KEY, TESTENTRY> model;
    auto pick = [&](unsigned n) { return WORD(std::uniform_int_distribution<unsigned>(0, n - 1)(rng)); };
    for (int step = 0; step < 4000; ++step) {
        // There are 3 * 4 * 12 * 12 = 1,728 possible keys for 4,000 steps, so keys come up again
        // and insertions also replace entries, often with another length.
        const KEY key{WORD(0x400 + pick(3)), pick(4), pick(12), pick(12)};
        if (pick(100) < 65) {
            // Mostly small entries, now and then a large one, so blocks fill and split.
            const UINT cb = pick(10) == 0 ? 300 + pick(1200) : kKeyEntryMin + pick(120);
            // The fill runs from 1 to 250 and is never 0, the value expected below for entries of
            // the smallest length, which have no room for a fill byte.
            const TESTENTRY e{key, cb, pick(4), BYTE(1 + pick(250))};
            ASSERT_EQ(Insert(key, cb, e.wFlags, e.bFill), 0) << "step " << step;
            model[key] = e;
        } else {
            KEYRESULT r{};
            std::copy(key.begin(), key.end(), r.awKey);
            // The key is often absent; then the deletion must change nothing, just as erase does
            // on the map.
            EngKeyEntryDelete(&r);
            model.erase(key);
        }
        // The full comparison walks the whole index, so it is made only after every hundredth
        // step.
        if (step % 100 != 99)
            continue;
        SCOPED_TRACE(step);
        std::vector<TESTENTRY> want;
        for (const auto& [k, e] : model)
            want.push_back(e.cb > kKeyEntryMin ? e : TESTENTRY{e.key, e.cb, e.wFlags, 0});
        // The map is sorted by the same four words as the index, so both lists can be compared in
        // order without sorting.
        ASSERT_EQ(AllEntries(), want);
        ASSERT_TRUE(LevelsHold());
        // No block or page was lost or kept beyond the levels.
        ASSERT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
    }
    // Without splits the run would have tested little more than a single block.
    EXPECT_GT(Blocks().size(), 3u);   // the run did split blocks
    for (const auto& [k, e] : model) {
        KEYRESULT r{};
        std::copy(k.begin(), k.end(), r.awKey);
        ASSERT_EQ(EngKeyIndexSeek(&r), 0);
        ASSERT_EQ(r.bStatus, kKeyFound);
        EXPECT_EQ(KeyEntryLength(r.pBlock + r.offEntry), e.cb);
    }
}

TEST_F(KeyIndex, RemovingABlocksOnlyEntryFreesTheBlock)
{
    for (WORD i = 0; i < 3; ++i)
        ASSERT_EQ(Insert({1, 0, 0, i}, 1500), 0);
    // Two entries of 1,500 bytes do not fit in one block, so each has a block to itself and
    // deleting it empties that block.
    ASSERT_EQ(Blocks().size(), 3u);
    // The order covers three cases of unlinking: a block with neighbours on both sides, then the
    // head with one after it, then the only block left.
    for (WORD i : {WORD(1), WORD(0), WORD(2)}) {
        SCOPED_TRACE(i);
        KEYRESULT r{{1, 0, 0, i}, nullptr, 0, 0};
        EngKeyEntryDelete(&r);
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
        EXPECT_TRUE(LevelsHold());
    }
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
    KEYRESULT r{};
    // The emptied index answers like one that never had an entry.
    EXPECT_EQ(EngKeyIndexSeek(&r), 1);
}

}  // namespace
