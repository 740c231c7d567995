// keylevels_test.cpp: the pages above the key index's blocks: searching a page, the descent,
// insertion with re-keying and splits, deletion, freeing, the run deletion inside a block, the
// failures that must leave the index as it was, and a long random run checked against a model
// and the levels' invariants after every step.
#include "keyindextest.h"

#include "dialogs/21/keyrange.h"
#include "platform/win/heap.h"

#include <map>
#include <memory>
#include <random>

namespace {

// Varying k3 alone keeps test keys in numeric order, so Key(10) < Key(20) and a plain number can
// stand for a whole key.
KEY Key(WORD k3) { return {1, 0, 0, k3}; }

// Levels built item by item: blocks of one 12-byte entry {1, 0, 0, k3}, linked into level 0 and
// entered into level 1 through the level routines themselves.
class KeyLevels : public KeyIndexTest {
protected:
    // The block comes back linked nowhere. Its used length counts the header as well, since
    // BlockEntries starts at kKeyBlockHeader and reads up to that length.
    static BYTE* MakeBlock(WORD k3)
    {
        BYTE* p = EngNewKeyIndexBlock();
        EXPECT_NE(p, nullptr);
        const std::vector<BYTE> e = MakeEntry(Key(k3), kKeyEntryMin);
        std::memcpy(p + kKeyBlockHeader, e.data(), kKeyEntryMin);
        KeyBlockSetUsed(p, kKeyBlockHeader + kKeyEntryMin);
        return p;
    }
    // A block linked after the item at index iAfter of level 0 (-1: before the first) and entered
    // into level 1.
    static BYTE* AddBlock(WORD k3, int iAfter)
    {
        // The new block is not yet in the chain when Blocks() is read, so iAfter indexes the chain
        // as it was before this call. iAfter must name an existing block unless the chain is
        // empty, where it is ignored.
        BYTE* p = MakeBlock(k3);
        const std::vector<BYTE*> blocks = Blocks();
        if (blocks.empty())
            g_eng.keyIndex.apHead[0] = p;
        else if (iAfter < 0)
            EngKeyLevelLink(0, p, blocks.front());
        else
            EngKeyLevelLink(1, p, blocks[size_t(iAfter)]);
        // The first block gets no level-1 entry, because a single block has no levels. The
        // insertion made for the second block must therefore bring both into level 1, which
        // LevelsHold checks by wanting one entry per block.
        if (!blocks.empty()) {
            const KEY k = Key(k3);
            EXPECT_EQ(EngKeyLevelInsert(k.data(), k.data(), 1, p), 0);
        }
        return p;
    }
    // Blocks with k3 = 10, 20, .., 10 * c in ascending order.
    static void Ascending(WORD c)
    {
        // Expects an empty index. For i = 1 the chain is empty and iAfter = -1 is not used; for i
        // = 2 it is 0, and from there i - 2 is the index of the last block, so each block goes to
        // the end.
        for (WORD i = 1; i <= c; ++i)
            AddBlock(WORD(10 * i), int(i) - 2);
    }
    // Takes a block out of level 0 and its entry out of level 1, as a deletion would.
    static void DropBlock(BYTE* pBlock)
    {
        // The key is copied out first because it lives in the block, and the level-1 entry can
        // only be found by it. The block is freed last, once neither the chain nor level 1 refers
        // to it.
        const KEY k = ItemFirstKey(pBlock);
        EngKeyLevelUnlink(pBlock);
        EngKeyLevelDelete(k.data(), 1);
        EngHeapFree(pBlock);
    }
    static std::vector<size_t> PageSizes(UINT n)
    {
        std::vector<size_t> v;
        for (BYTE* p : Items(n))
            v.push_back(KeyPageCount(p));
        return v;
    }
    static std::vector<KEY> PageKeys(const BYTE* pPage)
    {
        std::vector<KEY> v;
        for (const auto& [k, p] : PageEntries(pPage))
            v.push_back(k);
        return v;
    }
};

// Two entries of 1,500 bytes do not fit one block, so the second insertion forces a second block
// and with it the first page.
TEST_F(KeyLevels, ASingleBlockHasNoLevelsAndTheSecondMakesLevelOne)
{
    ASSERT_EQ(Insert({1, 0, 0, 5}, 1500), 0);
    BYTE* a = g_eng.keyIndex.apHead[0];
    EXPECT_EQ(Levels(), 0u);
    // A key below, equal to and above the only entry: without pages the lookup has nothing to
    // choose from and must answer the head block each time.
    for (const KEY& k : {KEY{0, 0, 0, 0}, KEY{1, 0, 0, 5}, KEY{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}}) {
        SCOPED_TRACE(k[0]);
        EXPECT_EQ(EngKeyLevelLookup(k.data(), 0), a);
    }
    ASSERT_EQ(Insert({1, 0, 0, 9}, 1500), 0);   // no room: a second block
    const std::vector<BYTE*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(Levels(), 1u);
    // The page names the first block too, although that block had no entry anywhere while it stood
    // alone.
    EXPECT_EQ(PageEntries(g_eng.keyIndex.apHead[1]),
              (std::vector<std::pair<KEY, BYTE*>>{{{1, 0, 0, 5}, blocks[0]}, {{1, 0, 0, 9}, blocks[1]}}));
    EXPECT_TRUE(LevelsHold());
}

// A page takes 169 entries. The 170th key, 1700, belongs after all of them and goes alone into a
// new page. Two pages at level 1 then need level 2, which names them by their first keys, 10 and
// 1700.
TEST_F(KeyLevels, OneHundredSeventyAscendingKeysGiveTwoPages)
{
    Ascending(170);
    EXPECT_EQ(PageSizes(1), (std::vector<size_t>{169, 1}));
    ASSERT_EQ(Levels(), 2u);
    EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[2]), (std::vector<KEY>{Key(10), Key(1700)}));
    EXPECT_TRUE(LevelsHold());
    // The heap's piece count must equal the blocks and pages reachable through the chains. A page
    // dropped from its chain without being freed would make the heap's count larger.
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
}

TEST_F(KeyLevels, AKeyBelowEveryKey)
{
    {
        SCOPED_TRACE("into a full first page: a page in front holds it alone");
        Ascending(169);
        BYTE* pOld = g_eng.keyIndex.apHead[1];
        AddBlock(5, -1);
        EXPECT_EQ(PageSizes(1), (std::vector<size_t>{1, 169}));
        EXPECT_EQ(Items(1)[1], pOld);
        EXPECT_EQ(PageKeys(Items(1)[0]), std::vector<KEY>{Key(5)});
        EXPECT_EQ(PageEntries(g_eng.keyIndex.apHead[2]),
                  (std::vector<std::pair<KEY, BYTE*>>{{Key(5), Items(1)[0]}, {Key(10), pOld}}));
        EXPECT_TRUE(LevelsHold());
    }
    // This empties level 0 as well as the pages, so the next Ascending starts from an empty chain.
    EngKeyIndexFreeLevels();
    {
        SCOPED_TRACE("into a first page with room: it goes first and the page is re-keyed above");
        // 170 blocks give pages of 169 and 1 entries. Dropping block 10 leaves 168 in the first
        // page, so key 5 fits without a split and the first page is full again. Its key in level 2
        // moves from 10 to 20 with the deletion and to 5 with the insertion.
        Ascending(170);
        DropBlock(Blocks().front());   // the first page's first entry goes: re-keyed to 20
        EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[2]), (std::vector<KEY>{Key(20), Key(1700)}));
        AddBlock(5, -1);
        EXPECT_EQ(PageSizes(1), (std::vector<size_t>{169, 1}));
        EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[2]), (std::vector<KEY>{Key(5), Key(1700)}));
        EXPECT_TRUE(LevelsHold());
        // A key below the first key of every page still descends to the first block.
        for (const KEY& k : {KEY{0, 0, 0, 0}, Key(4)}) {
            // The last argument is the level where the descent stops: 0 answers a block, 1 the
            // level-1 page on the way to it.
            EXPECT_EQ(EngKeyLevelLookup(k.data(), 0), Blocks().front());
            EXPECT_EQ(EngKeyLevelLookup(k.data(), 1), g_eng.keyIndex.apHead[1]);
        }
        EXPECT_TRUE(NoticeCodes().empty());
    }
}

// The page is a plain object outside the engine heap, so the two searches are tested without an
// index. make_unique zeroes it, which makes it an empty page, and pos starts at 99 to show that
// both searches write it even then.
TEST_F(KeyLevels, FindScansAPageBackwards)
{
    auto page = std::make_unique<KEYPAGE>();
    UINT pos = 99;
    EXPECT_EQ(EngKeyLevelFind(Key(1).data(), page->abHead, &pos), -1);
    EXPECT_EQ(pos, 0u);
    EXPECT_EQ(EngKeyLevelFindPlace(Key(1).data(), page->abHead, &pos), -1);
    EXPECT_EQ(pos, 0u);

    for (UINT i = 0; i < 3; ++i) {
        const KEY k = Key(WORD(10 * (i + 1)));
        std::copy(k.begin(), k.end(), page->aEntries[i].awKey);
    }
    // In a page the word at kKeyBlockUsedAt counts entries; in a block the same word holds the
    // used bytes.
    KeyPutWord(page->abHead + kKeyBlockUsedAt, 3);
    // EngKeyLevelFind answers the entry to descend through: 0 for an exact match, 1 for the last
    // entry below the key, -1 if the key is below them all. EngKeyLevelFindPlace answers where the
    // key would be inserted unless it matches. For 15 among 10, 20, 30 the first gives 1 at
    // position 0 and the second -1 at position 1; for 35 they give positions 2 and 3.
    struct ROW { const char* name; KEY key; int iFind; UINT posFind; int iPlace; UINT posPlace; };
    const ROW rows[] = {
        {"below the first", Key(5), -1, 0, -1, 0},
        {"equal to the first", Key(10), 0, 0, 0, 0},
        {"between", Key(15), 1, 0, -1, 1},
        {"equal to the middle", Key(20), 0, 1, 0, 1},
        {"equal to the last", Key(30), 0, 2, 0, 2},
        {"above the last", Key(35), 1, 2, -1, 3},
        {"k0 decides before k3", {0, 0xFFFF, 0xFFFF, 0xFFFF}, -1, 0, -1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngKeyLevelFind(row.key.data(), page->abHead, &pos), row.iFind);
        EXPECT_EQ(pos, row.posFind);
        EXPECT_EQ(EngKeyLevelFindPlace(row.key.data(), page->abHead, &pos), row.iPlace);
        EXPECT_EQ(pos, row.posPlace);
    }
}

TEST_F(KeyLevels, InsertingAKeyThePageHoldsReplacesItsItem)
{
    Ascending(3);
    const std::vector<BYTE*> blocks = Blocks();
    const KEY k = Key(20);
    // Key 20 is already there, so the count stays 3 and only the item changes; blocks[2] is then
    // named twice. The second insertion puts blocks[1] back so that the levels' invariants hold
    // again.
    EXPECT_EQ(EngKeyLevelInsert(k.data(), k.data(), 1, blocks[2]), 0);
    EXPECT_EQ(PageEntries(g_eng.keyIndex.apHead[1]),
              (std::vector<std::pair<KEY, BYTE*>>{{Key(10), blocks[0]}, {Key(20), blocks[2]}, {Key(30), blocks[2]}}));
    EXPECT_EQ(EngKeyLevelInsert(k.data(), k.data(), 1, blocks[1]), 0);
    EXPECT_TRUE(LevelsHold());
}

// p is the place of the new entry in a full page of 169. Inside the page, the entries from p on
// move to a new page and the new entry becomes the last of the old one. For p = 84 the key is 845:
// the old page keeps 84 entries and gains one, 85, and the new page takes 169 - 84 = 85, starting
// at 850. At p = 0 and p = 169 nothing moves and the new entry gets a page of its own.
TEST_F(KeyLevels, AFullPageSplitsAtThePlaceOfTheNewEntry)
{
    struct ROW { UINT p; std::vector<size_t> sizes; std::vector<KEY> above; };
    const ROW rows[] = {
        {0, {1, 169}, {Key(5), Key(10)}},
        {1, {2, 168}, {Key(10), Key(20)}},
        {84, {85, 85}, {Key(10), Key(850)}},
        {168, {169, 1}, {Key(10), Key(1690)}},
        {169, {169, 1}, {Key(10), Key(1700)}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.p);
        EngKeyIndexFreeLevels();
        Ascending(169);
        BYTE* pOld = g_eng.keyIndex.apHead[1];
        // Entry i of the page has k3 = 10 * (i + 1), so 10 * p + 5 falls between entries p - 1 and
        // p: for p = 1 it is 15, between 10 and 20. The block is linked after block p - 1 to keep
        // level 0 in the same order as the keys.
        const WORD k3 = row.p == 0 ? 5 : row.p == 169 ? 1700 : WORD(10 * row.p + 5);
        BYTE* pNew = AddBlock(k3, int(row.p) - 1);
        EXPECT_EQ(PageSizes(1), row.sizes);
        EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[2]), row.above);
        // The old page keeps its place: first, unless the new page went before it.
        EXPECT_EQ(Items(1)[row.p == 0 ? 1 : 0], pOld);
        // The new entry stands at p of the old page, or alone in the new page.
        const std::pair<KEY, BYTE*> entry{Key(k3), pNew};
        if (row.p > 0 && row.p < 169) {
            EXPECT_EQ(PageEntries(pOld)[row.p], entry);
        } else {
            EXPECT_EQ(PageEntries(Items(1)[row.p == 0 ? 0 : 1]), (std::vector<std::pair<KEY, BYTE*>>{entry}));
        }
        EXPECT_TRUE(LevelsHold());
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
    }
}

TEST_F(KeyLevels, DeletingPageEntries)
{
    Ascending(170);
    {
        SCOPED_TRACE("the only entry of a page: the page and its entry above go");
        // Block 1700 is the only entry of the second page, so that page goes and level 2 loses its
        // key. Level 2 itself stays, with one entry over the one remaining page: levels are not
        // taken away just because a single page is left below.
        DropBlock(Blocks().back());
        EXPECT_EQ(PageSizes(1), std::vector<size_t>{169});
        EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[2]), std::vector<KEY>{Key(10)});
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
        EXPECT_TRUE(LevelsHold());
    }
    {
        SCOPED_TRACE("a key the page does not hold exactly");
        // Both descents end in the first page: 15 lies between two of its keys and 5 lies below
        // its first. A deletion must not take the neighbouring entry that the search stops at.
        const std::vector<std::pair<KEY, BYTE*>> before = PageEntries(g_eng.keyIndex.apHead[1]);
        EngKeyLevelDelete(Key(15).data(), 1);
        EngKeyLevelDelete(Key(5).data(), 1);
        EXPECT_EQ(PageEntries(g_eng.keyIndex.apHead[1]), before);
        EXPECT_TRUE(NoticeCodes().empty());
    }
    {
        SCOPED_TRACE("a level whose last page goes has a null head, and the levels above go too");
        // Blocks() is read anew on each pass because DropBlock frees the block it is given. Going
        // from the back also makes the first block, whose key stands in each page level, the last
        // to leave.
        while (!Blocks().empty())
            DropBlock(Blocks().back());
        for (UINT n = 0; n < kKeyLevels; ++n)
            EXPECT_EQ(g_eng.keyIndex.apHead[n], nullptr) << "level " << n;
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), 0u);
    }
}

TEST_F(KeyLevels, ADescentThatMeetsNoPageQueuesNotice1)
{
    Ascending(170);
    KEYPAGE* pTop = KeyPageOf(g_eng.keyIndex.apHead[2]);
    // Only the downward pointer is broken. The chain of level-1 pages stays whole, so PageSizes(1)
    // can still count them, and the saved pointer is put back before LevelsHold compares the
    // levels.
    BYTE* pSaved = pTop->aEntries[0].pItem;
    pTop->aEntries[0].pItem = nullptr;   // level 2 names no page for the first keys
    EXPECT_EQ(EngKeyLevelLookup(Key(20).data(), 0), nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexLevels});
    KEYRESULT r{{1, 0, 0, 20}, nullptr, 0, 0};
    EXPECT_EQ(EngKeyIndexSeek(&r), 1);
    EXPECT_EQ(r.pBlock, nullptr);
    // A deletion through the broken descent changes nothing.
    const std::vector<size_t> before = PageSizes(1);
    EngKeyLevelDelete(Key(20).data(), 1);
    EXPECT_EQ(PageSizes(1), before);
    pTop->aEntries[0].pItem = pSaved;
    EXPECT_TRUE(LevelsHold());

    // Linking with an item missing is refused the same way.
    EngKeyLevelLink(1, nullptr, Blocks().front());
    EXPECT_EQ(NoticeCodes().size(), 3u);
    EXPECT_TRUE(LevelsHold());
}

TEST_F(KeyLevels, FreeingGoesFromTheTopDown)
{
    // Ascending keys fill each page before opening the next, so 340 blocks give level-1 pages of
    // 169, 169 and 2 entries under one page of level 2.
    Ascending(340);
    ASSERT_EQ(Levels(), 2u);
    const size_t cPages1 = Items(1).size();
    EngKeyLevelFreeFrom(0);   // nothing
    EXPECT_EQ(Levels(), 2u);
    // This leaves three level-1 pages with no page above them. LevelsHold would reject that state,
    // since the highest level must have a single page, so only the counts are checked here.
    EngKeyLevelFreeFrom(2);
    EXPECT_EQ(Levels(), 1u);
    EXPECT_EQ(Items(1).size(), cPages1);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
    EngKeyIndexFreeLevels();
    for (UINT n = 0; n < kKeyLevels; ++n)
        EXPECT_EQ(g_eng.keyIndex.apHead[n], nullptr) << "level " << n;
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), 0u);
}

// Block a: {1, 0, 0, 0} filling it; block b: {2, 0, 0, 0..3} and {2, 0, 1, 0..1}, 20 bytes each;
// block c: {3, 0, 0, 0} filling it.
class KeyRun : public KeyLevels {
protected:
    // The outer blocks are filled completely so that no entry of kB can join a, and {3, 0, 0, 0}
    // cannot join b. The six entries of kB take 120 bytes together and share one block. This gives
    // runs a block with neighbours on both sides.
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        ASSERT_EQ(Insert({1, 0, 0, 0}, kKeyBlockRoom), 0);
        for (const KEY& k : kB)
            ASSERT_EQ(Insert(k, 20), 0);
        ASSERT_EQ(Insert({3, 0, 0, 0}, kKeyBlockRoom), 0);
        ASSERT_EQ(Blocks().size(), 3u);
        ASSERT_EQ(BlockEntries(Blocks()[1]).size(), 6u);
        ASSERT_TRUE(LevelsHold());
    }
    static std::vector<KEY> Keys()
    {
        std::vector<KEY> v;
        for (const TESTENTRY& e : AllEntries())
            v.push_back(e.key);
        return v;
    }
    // In ascending order, so that an index into kB is also the entry's place in block b.
    static constexpr KEY kB[] = {{2, 0, 0, 0}, {2, 0, 0, 1}, {2, 0, 0, 2}, {2, 0, 0, 3}, {2, 0, 1, 0}, {2, 0, 1, 1}};
};

TEST_F(KeyRun, DeleteRunTakesTheRunInsideOneBlock)
{
    struct ROW {
        const char* name;
        KEY start;                  // the entry the walk stands on
        KEY low, high;
        WORD wMask;
        BYTE bStatus;
        std::vector<KEY> bLeft;     // what is left of block b
        bool fBlockCleared;
    };
    const KEY all = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    // A box bounds each key word separately. In the third row the high key is {2, 0, 1, 1}: kB[2]
    // = {2, 0, 0, 2} sorts below it, but its last word 2 exceeds 1, so the run ends there. kB[4] =
    // {2, 0, 1, 0} is inside the box and still stays, because one run does not skip over an entry.
    // In the fourth row kB[0] is inside the box too, but lies before the start.
    const ROW rows[] = {
        {"every entry of the block: the block goes", kB[0], {2, 0, 0, 0}, {2, 0xFFFF, 0xFFFF, 0xFFFF}, 0, kKeyFound, {}, true},
        {"from the block's start", kB[0], {2, 0, 0, 0}, {2, 0, 0, 1}, 0, kKeyFound, {kB[2], kB[3], kB[4], kB[5]}, false},
        {"stops at the first entry outside the box", kB[0], {2, 0, 0, 0}, {2, 0, 1, 1}, 0, kKeyFound,
         {kB[2], kB[3], kB[4], kB[5]}, false},
        {"inside the block, the mask not consulted", kB[1], {2, 0, 0, 0}, {2, 0, 0, 2}, 0x0001, kKeyFound,
         {kB[0], kB[3], kB[4], kB[5]}, false},
        {"to the block's end, not beyond", kB[3], {0, 0, 0, 0}, all, 0, kKeyFound, {kB[0], kB[1], kB[2]}, false},
        {"a walk status other than 0", kB[0], {2, 0, 0, 0}, {2, 0xFFFF, 0xFFFF, 0xFFFF}, 0, kKeyBefore,
         std::vector<KEY>(std::begin(kB), std::end(kB)), false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row edits the index, so it is rebuilt by hand. The first TearDown pairs with the
        // framework's SetUp, and the last SetUp with the framework's TearDown.
        TearDown();
        SetUp();
        KEYRESULT r{};
        std::copy(row.start.begin(), row.start.end(), r.awKey);
        ASSERT_EQ(EngKeyIndexSeek(&r), 0);
        ASSERT_EQ(r.bStatus, kKeyFound);
        BYTE* b = r.pBlock;
        // The seek finds the start exactly, so its status is kKeyFound; the row's status replaces
        // it to stand for what a walk would have reported. With kKeyBefore nothing may be deleted.
        r.bStatus = row.bStatus;
        KEYRANGE range{};
        range.wMask = row.wMask;
        std::copy(row.low.begin(), row.low.end(), range.awLow);
        std::copy(row.high.begin(), row.high.end(), range.awHigh);
        EngKeyIndexDeleteRun(&r, &range);

        std::vector<KEY> want = {{1, 0, 0, 0}};
        want.insert(want.end(), row.bLeft.begin(), row.bLeft.end());
        want.push_back({3, 0, 0, 0});
        EXPECT_EQ(Keys(), want);
        // When the run empties the block, the block is freed, and the result must not go on naming
        // it. In the other rows the block survives and the pointer stays.
        EXPECT_EQ(r.pBlock, row.fBlockCleared ? nullptr : b);
        EXPECT_EQ(Blocks().size(), row.bLeft.empty() ? 2u : 3u);
        EXPECT_TRUE(LevelsHold());
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
    }
}

TEST_F(KeyRun, RemovingOneEntryIsARunOfOne)
{
    // Kept as a pointer because b's index in the chain changes from 1 to 0 once a is gone; the
    // last checks expect it to be the new head.
    BYTE* b = Blocks()[1];
    EngKeyIndexRemoveEntry(b, kKeyBlockHeader);   // b's first: re-keyed
    EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[1]), (std::vector<KEY>{{1, 0, 0, 0}, kB[1], {3, 0, 0, 0}}));
    EngKeyIndexRemoveEntry(Blocks()[0], kKeyBlockHeader);   // a's only entry: a goes
    EXPECT_EQ(Blocks().size(), 2u);
    EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[1]), (std::vector<KEY>{kB[1], {3, 0, 0, 0}}));
    EXPECT_EQ(g_eng.keyIndex.apHead[0], b);
    EXPECT_TRUE(LevelsHold());
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
}

TEST_F(KeyRun, RangeDeleteRunsOverEveryBlockAndAnswersTheEndingStatus)
{
    KEYRANGE range{};
    // In this box lie a's entry and all six of b, whose second word is 0; {3, 0, 0, 0} is outside.
    // Since EngKeyIndexDeleteRun stays inside one block, the deletion has to carry on from a into
    // b. awCur is set to the low key here, whereas the single-run test takes its start from the
    // seek result.
    const KEY low{1, 0, 0, 0}, high{2, 0, 0xFFFF, 0xFFFF};
    std::copy(low.begin(), low.end(), range.awLow);
    std::copy(low.begin(), low.end(), range.awCur);
    std::copy(high.begin(), high.end(), range.awHigh);
    EXPECT_NE(EngKeyRangeDelete(&range), kKeyNextFound);
    EXPECT_EQ(Keys(), (std::vector<KEY>{{3, 0, 0, 0}}));
    EXPECT_EQ(Levels(), 1u);   // level 1 stays, with the one block left
    EXPECT_TRUE(LevelsHold());
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
}

TEST_F(KeyLevels, AnEntryBeforeABlocksFirstReKeysTheBlock)
{
    // Block a: {1, 0, 0, 5} of 1,000 bytes; block b: {1, 0, 0, 9}, too long to join it. Only the
    // first block can take an entry before its first: every other key descends to the block
    // before.
    struct ROW { const char* name; KEY key; UINT cb; std::vector<KEY> level1; };
    // 1,000 + (kKeyBlockRoom - 999) is one byte more than a block has room for, so the second row
    // is the smallest entry that forces a split. Key 1 then stands in a block of its own before 5,
    // and level 1 gains an entry; in the first row the block's key only changes from 5 to 1.
    const ROW rows[] = {
        {"with room", Key(1), 20, {Key(1), Key(9)}},
        {"with a split", Key(1), kKeyBlockRoom - 999, {Key(1), Key(5), Key(9)}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        ASSERT_EQ(Insert(Key(5), 1000), 0);
        ASSERT_EQ(Insert(Key(9), 1500), 0);
        ASSERT_EQ(Insert(row.key, row.cb), 0);
        EXPECT_EQ(PageKeys(g_eng.keyIndex.apHead[1]), row.level1);
        EXPECT_TRUE(LevelsHold());
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
    }
}

TEST_F(KeyRun, APageThatCannotBeHadLeavesTheIndexAsItWas)
{
    // A full block split with level 1 in place takes one block and two pages; with 169 blocks
    // the level-1 page splits and level 2 is made.
    struct ROW { const char* name; WORD cExtraBlocks; unsigned nthFails; };
    // nthFails counts allocations: the first is the new block, the second and third are pages.
    // With the 3 blocks of SetUp, 166 more make 169 and fill the level-1 page.
    const ROW rows[] = {
        {"level 1 exists: the first page", 0, 2},
        {"level 1 exists: the second page", 0, 3},
        {"a full level-1 page: the page of its split", 166, 2},
        {"a full level-1 page: the page of level 2", 166, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        // Each entry fills a block, so every insertion adds exactly one block.
        for (WORD i = 0; i < row.cExtraBlocks; ++i)
            ASSERT_EQ(Insert({4, 0, 0, i}, kKeyBlockRoom), 0);
        ASSERT_EQ(Blocks().size(), 3u + row.cExtraBlocks);
        const std::vector<TESTENTRY> before = AllEntries();
        // The pages are recorded as keys with item pointers, so the comparison after the failure
        // also catches an entry that names a different block or page under the same key.
        const std::vector<std::vector<std::pair<KEY, BYTE*>>> levelsBefore = [] {
            std::vector<std::vector<std::pair<KEY, BYTE*>>> v;
            for (UINT n = 1; n < kKeyLevels; ++n)
                for (BYTE* p : Items(n))
                    v.push_back(PageEntries(p));
            return v;
        }();
        const size_t cPieces = PlatHeapBlockCount(EngHeap());
        PlatHeapFailAt(EngHeap(), row.nthFails);
        // The key is above all others, so the full last block cannot take it. The block, and in
        // the later rows the first page, have been allocated by the time the failure comes, and
        // the piece count below shows that they are given back.
        EXPECT_EQ(Insert({5, 0, 0, 0}, kKeyBlockRoom), 1);
        EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
        EXPECT_EQ(AllEntries(), before);
        std::vector<std::vector<std::pair<KEY, BYTE*>>> levelsAfter;
        for (UINT n = 1; n < kKeyLevels; ++n)
            for (BYTE* p : Items(n))
                levelsAfter.push_back(PageEntries(p));
        EXPECT_EQ(levelsAfter, levelsBefore);
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cPieces);
        EXPECT_TRUE(LevelsHold());
        // AllEntries follows only the block chain. Seeking every key again goes down through the
        // pages and shows that the descent still works.
        for (const TESTENTRY& e : before) {
            KEYRESULT r{};
            std::copy(e.key.begin(), e.key.end(), r.awKey);
            ASSERT_EQ(EngKeyIndexSeek(&r), 0);
            EXPECT_EQ(r.bStatus, kKeyFound);
        }
        PlatHeapFailReset();
        EXPECT_EQ(Insert({5, 0, 0, 0}, kKeyBlockRoom), 0);   // with memory it goes in
        EXPECT_TRUE(LevelsHold());
    }
}

TEST_F(KeyRun, ASplitThatWouldNeedATenthLevelIsRefused)
{
    // Levels 2 to 9 stacked over level 1 by hand, one page each naming the page below; the page
    // of level 9 is full, its further entries under keys above every entry.
    for (UINT n = 2; n < kKeyLevels; ++n) {
        auto* pPage = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(KEYPAGE)));
        ASSERT_NE(pPage, nullptr);
        pPage[kKeyBlockLevelAt] = BYTE(n);
        KEYPAGE* p = KeyPageOf(pPage);
        // The 168 further entries of the top page only fill it. Their keys start with three words
        // of 0xFFFF, above every entry of the index, so descents still go through entry 0. They
        // all name the same page below, so LevelsHold is not asked here.
        const UINT c = n == kKeyTopLevel ? kKeyPageEntries : 1;
        for (UINT i = 0; i < c; ++i) {
            const KEY k = i == 0 ? ItemFirstKey(g_eng.keyIndex.apHead[n - 1]) : KEY{0xFFFF, 0xFFFF, 0xFFFF, WORD(i)};
            std::copy(k.begin(), k.end(), p->aEntries[i].awKey);
            p->aEntries[i].pItem = g_eng.keyIndex.apHead[n - 1];
        }
        KeyPutWord(pPage + kKeyBlockUsedAt, WORD(c));
        g_eng.keyIndex.apHead[n] = pPage;
    }
    const std::vector<TESTENTRY> before = AllEntries();
    const size_t cPieces = PlatHeapBlockCount(EngHeap());
    // Level 1 has only 3 entries and room for the new block's entry, yet the insertion must be
    // refused: a full page at the top level is enough, and nothing may have changed by then.
    EXPECT_EQ(Insert({5, 0, 0, 0}, kKeyBlockRoom), 1);   // c must split
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
    EXPECT_EQ(AllEntries(), before);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cPieces);
    // An entry that fits its block needs no page and goes in.
    ASSERT_EQ(Insert({2, 0, 2, 0}, 20), 0);
    KEYRESULT r{{2, 0, 2, 0}, nullptr, 0, 0};
    ASSERT_EQ(EngKeyIndexSeek(&r), 0);
    EXPECT_EQ(r.bStatus, kKeyFound);
}

TEST_F(KeyIndexTest, RandomEditsKeepTheLevelsInStepWithTheEntries)
{
    // The fixed seed repeats the same run with the same standard library; uniform_int_distribution
    // may draw other values under another one. pick(n) gives 0 to n - 1 and needs n of at least 1.
    std::mt19937 rng(20261217);
    std::map<KEY, TESTENTRY> model;
    auto pick = [&](unsigned n) { return WORD(std::uniform_int_distribution<unsigned>(0, n - 1)(rng)); };
    UINT cMostLevels = 0;
    for (int step = 0; step < 2500; ++step) {
        SCOPED_TRACE(step);
        const unsigned what = pick(100);
        if (what < 70) {
            // Insertions and replacements under another length; large entries so that the
            // blocks, and the pages over them, grow quickly.
            const KEY key{WORD(0x400 + pick(2)), pick(8), pick(16), pick(16)};
            const UINT cb = pick(4) == 0 ? kKeyEntryMin + pick(60) : 400 + pick(kKeyBlockRoom - 400);
            const TESTENTRY e{key, cb, pick(4), BYTE(1 + pick(250))};
            ASSERT_EQ(Insert(key, cb, e.wFlags, e.bFill), 0);
            model[key] = e;
        } else if (what < 80) {
            // A box of keys deleted through the runs.
            const WORD k0 = WORD(0x400 + pick(2)), k1 = pick(8), k2 = pick(16);
            // The box covers one or two values of k1 and one to four of k2. The high words may
            // pass the largest key drawn, for example k2 = 15 + 3 = 18, which only means that
            // nothing matches there.
            const KEY low{k0, k1, k2, 0}, high{k0, WORD(k1 + pick(2)), WORD(k2 + pick(4)), WORD(pick(16))};
            KEYRANGE range{};
            std::copy(low.begin(), low.end(), range.awLow);
            std::copy(low.begin(), low.end(), range.awCur);
            std::copy(high.begin(), high.end(), range.awHigh);
            EngKeyRangeDelete(&range);
            // The model uses the engine's own EngKeyInRange, where 0 means inside. This step
            // therefore checks that the range walk reaches every matching entry and no other, not
            // the box test itself.
            for (auto it = model.begin(); it != model.end();) {
                if (EngKeyInRange(it->first.data(), low.data(), high.data()) == 0)
                    it = model.erase(it);
                else
                    ++it;
            }
        } else {
            const KEY key{WORD(0x400 + pick(2)), pick(8), pick(16), pick(16)};
            KEYRESULT r{};
            std::copy(key.begin(), key.end(), r.awKey);
            // The key drawn may well be absent. model.erase then does nothing, and the index must
            // stay unchanged too.
            EngKeyEntryDelete(&r);
            model.erase(key);
        }
        std::vector<TESTENTRY> want;
        // An entry of the minimum length has no data bytes, and BlockEntries reports its fill as
        // 0, so the model's fill byte is replaced by 0 for the comparison. The map orders keys
        // word by word from the first, the same order as the chain.
        for (const auto& [k, e] : model)
            want.push_back(e.cb > kKeyEntryMin ? e : TESTENTRY{e.key, e.cb, e.wFlags, 0});
        ASSERT_EQ(AllEntries(), want);
        ASSERT_TRUE(LevelsHold());
        ASSERT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());
        cMostLevels = std::max(cMostLevels, Levels());
    }
    // Without this check the run could pass while never splitting a page, which takes more than
    // 169 blocks.
    EXPECT_GE(cMostLevels, 2u);   // the run did reach a second level of pages
    for (const auto& [k, e] : model) {
        KEYRESULT r{};
        std::copy(k.begin(), k.end(), r.awKey);
        ASSERT_EQ(EngKeyIndexSeek(&r), 0);
        ASSERT_EQ(r.bStatus, kKeyFound);
        EXPECT_EQ(KeyEntryLength(r.pBlock + r.offEntry), e.cb);
    }
}

}  // namespace
