// reclists_test.cpp: the engine's record-list routines and the paged byte buffer.
#include "engine/reclists.h"
#include "format/wrap.h"

#include "enginetest.h"

#include <cstring>
#include <numeric>

namespace {

using RecLists = EngineTest;

// A list of n DWORD-sized records holding their index, four a block.
struct IndexList {
    DAMLIST h{};
    explicit IndexList(DWORD n)
    {
        // A block is 16 bytes and holds four records, so ten records fill blocks 0-3 and 4-7 and
        // leave 8-9 in a third, partly filled one.
        DAMinit(&h, sizeof(DWORD), 4 * sizeof(DWORD));
        // Each record's value equals its index, so the value read back through a pointer tells
        // which record it points at.
        for (DWORD i = 0; i < n; ++i)
            EXPECT_NE(DAMadd(&h, &i), nullptr);
    }
    ~IndexList() { DAMreset(&h); }
};

DWORD At(const void* p)
{
    // Copied out with memcpy because p points into raw block storage; no alignment or type is
    // assumed.
    DWORD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

TEST_F(RecLists, ListRecordMovesInsideTheLockedBlockAndLocksOutsideIt)
{
    // iLocked is the record locked beforehand, iWant the one asked for, and iFirst and iLast the
    // bounds expected of the block that is locked afterwards. The last block ends at 9, not 11,
    // because the bounds cover existing records only.
    struct ROW { const char* name; bool fLockFirst; DWORD iLocked; DWORD iWant; DWORD iFirst; DWORD iLast; };
    const ROW rows[] = {
        {"forward in the block", true, 4, 6, 4, 7},
        {"back in the block", true, 7, 5, 4, 7},
        {"the current record", true, 5, 5, 4, 7},
        {"another block", true, 2, 9, 8, 9},
        {"nothing locked", false, 0, 6, 4, 7},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        IndexList l(10);   // blocks 0-3, 4-7, 8-9
        BYTE* pBefore = nullptr;
        // The address of the first lock is the anchor for the distance check below; it stays null
        // in the row that locks nothing.
        if (r.fLockFirst)
            pBefore = static_cast<BYTE*>(DAMlockx(&l.h, r.iLocked));
        void* p = EngListRecord(&l.h, r.iWant);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(At(p), r.iWant);
        // The returned pointer and the list's own idea of its current record must agree, since
        // later list calls start from that state.
        EXPECT_EQ(l.h.pCurrent, p);
        EXPECT_EQ(l.h.iCurrent, r.iWant);
        EXPECT_EQ(l.h.iFirst, r.iFirst);
        EXPECT_EQ(l.h.iLast, r.iLast);
        // Distances mean something only while both records share a block. From 7 back to 5 the
        // pointer must move (5 - 7) * 4 = -8 bytes; the signed casts matter, as the same
        // subtraction in DWORD would wrap to a huge positive number.
        if (r.fLockFirst && r.iFirst <= r.iLocked && r.iLocked <= r.iLast) {
            EXPECT_EQ(static_cast<BYTE*>(p), pBefore + (ptrdiff_t(r.iWant) - ptrdiff_t(r.iLocked)) * 4);
        }
    }
    // Records 0 to 2 exist, so index 3, equal to the count, is the first one that must be refused.
    IndexList l(3);
    EXPECT_EQ(EngListRecord(&l.h, 3), nullptr);
}

// A list of counted records.
struct CountedList {
    DAMLIST h{};
    CountedList()
    {
        DAMinit(&h, sizeof(ENGCOUNTEDREC), 4 * sizeof(ENGCOUNTEDREC));
        // The tests build on what a null source gives here: records with a use count of zero and
        // no shared data.
        EXPECT_NE(DAMadd(&h, nullptr), nullptr);
        EXPECT_NE(DAMadd(&h, nullptr), nullptr);
    }
    ~CountedList() { DAMreset(&h); }
    // Gives the record in place, not a copy, so a test can write through it to prepare the list.
    ENGCOUNTEDREC* Rec(DWORD i) { return static_cast<ENGCOUNTEDREC*>(DAMlock(&h, i)); }
};

// The first use copies pShared into pWorking and stores the index in the record; a further use
// only raises the count. The test changes pShared and wIndex between two locks, so a second copy
// would show in either field.
TEST_F(RecLists, LockCountedCountsUsesAndStartsTheWorkingPointerOnce)
{
    CountedList l;
    int shared = 0;
    int other = 0;
    l.Rec(1)->pShared = &shared;
    ENGCOUNTEDREC* p = EngListLockCounted(1, &l.h);
    ASSERT_EQ(p, l.Rec(1));
    EXPECT_EQ(p->cUses, 1);
    EXPECT_EQ(p->pWorking, &shared);
    EXPECT_EQ(p->wIndex, 1);
    p->pShared = &other;   // a later use does not copy again
    p->wIndex = 77;
    ASSERT_EQ(EngListLockCounted(1, &l.h), p);
    EXPECT_EQ(p->cUses, 2);
    EXPECT_EQ(p->pWorking, &shared);
    EXPECT_EQ(p->wIndex, 77);
}

TEST_F(RecLists, LockCountedRefusesWithoutKeepingAUse)
{
    CountedList l;
    struct ROW { const char* name; WORD wIndex; };
    // Index 2 equals the record count. Index 0 is in range, but its pShared was never set, so the
    // refusal there comes from the record's content and not from its position.
    const ROW rows[] = {{"no record", kEngNoRecord}, {"past the count", 2}, {"record without data", 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngListLockCounted(r.wIndex, &l.h), nullptr);
        EXPECT_EQ(l.Rec(0)->cUses, 0);   // a use the caller cannot release is not kept
        EXPECT_EQ(l.Rec(1)->cUses, 0);
    }
}

TEST_F(RecLists, RectanglesThatOnlyTouchDoNotOverlap)
{
    // Given rectangle: 100..200 across, 100..200 down.
    struct ROW { const char* name; ENGRECT rc; bool fOverlap; };
    // The edges are exclusive: a right edge at 101 reaches one unit into the given rectangle and
    // overlaps, while one at 100 only shares its left edge and does not.
    const ROW rows[] = {
        {"inside", {120, 120, 180, 180}, true},
        {"around", {0, 0, 300, 300}, true},
        {"crossing the left edge", {50, 150, 101, 160}, true},
        {"touching on the left", {50, 150, 100, 160}, false},
        {"touching on the right", {200, 150, 250, 160}, false},
        {"touching on top", {150, 50, 160, 100}, false},
        {"touching below", {150, 200, 160, 250}, false},
        {"beside, level", {300, 100, 400, 200}, false},
        {"above, in line", {100, 0, 200, 50}, false},
    };
    const ENGRECT given{100, 100, 200, 200};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Overlap must not depend on the argument order. The row "around" needs this most: none of
        // the outer rectangle's corners lies inside the given one, so a test of corners alone
        // would work in one direction only.
        EXPECT_EQ(EngRectsOverlap(r.rc, given), r.fOverlap);
        EXPECT_EQ(EngRectsOverlap(given, r.rc), r.fOverlap);
        DAMLIST l{};
        DAMinit(&l, sizeof(ENGRECT), 2 * sizeof(ENGRECT));
        // Two rectangles that miss, then the one under test, so the walk crosses a block edge.
        ASSERT_EQ(EngRectListAdd(&l, 0, 0, 10, 10), 1);
        ASSERT_EQ(EngRectListAdd(&l, 500, 500, 600, 600), 1);
        ASSERT_EQ(EngRectListAdd(&l, r.rc.left, r.rc.top, r.rc.right, r.rc.bottom), 1);
        // The result is the inverse of overlap: 1 means that no rectangle in the list overlaps.
        // The two fillers end at 10 and start at 500, clear of 100..200, so the third rectangle
        // alone decides.
        EXPECT_EQ(EngRectListMisses(&l, 100, 100, 200, 200), r.fOverlap ? 0 : 1);
        DAMreset(&l);
    }
}

TEST_F(RecLists, RectListAddAppendsAndMakesTheRectangleCurrent)
{
    DAMLIST l{};
    // Three rectangles a block: the five added in the loop fill block 0-2 and two places of block
    // 3-5.
    DAMinit(&l, sizeof(ENGRECT), 3 * sizeof(ENGRECT));
    EXPECT_EQ(EngRectListMisses(&l, 0, 0, 100, 100), 1);   // an empty list misses
    for (WORD i = 0; i < 5; ++i) {
        ASSERT_EQ(EngRectListAdd(&l, i, WORD(i + 10), WORD(i + 20), WORD(i + 30)), 1);
        ASSERT_NE(l.pCurrent, nullptr);
        EXPECT_EQ(l.iCurrent, i);
        ENGRECT rc;
        std::memcpy(&rc, l.pCurrent, sizeof rc);
        EXPECT_EQ(rc.left, i);
        EXPECT_EQ(rc.bottom, i + 30);
    }
    // The sixth rectangle, index 5, takes the last place of the second block. It asks for no
    // memory, so it succeeds although the next allocation is set to fail.
    PlatHeapFailAt(DamHeap(), 1);   // record 6 needs a new block
    EXPECT_EQ(EngRectListAdd(&l, 1, 2, 3, 4), 1);
    // Index 6 would open a third block, so now the refusal is met; the count checked below stays
    // at 6.
    PlatHeapFailAt(DamHeap(), 1);
    EXPECT_EQ(EngRectListAdd(&l, 1, 2, 3, 4), 0);
    PlatHeapFailReset();
    EXPECT_EQ(l.cRecords, 6u);
    DAMreset(&l);
}

TEST_F(RecLists, RectListClipKeepsTheOuterEdgesOfTheOverlappingRectangles)
{
    DAMLIST l{};
    DAMinit(&l, sizeof(ENGRECT), 2 * sizeof(ENGRECT));
    // Recognisable edges, so that a call which finds no overlap can be seen to leave them alone.
    g_eng.rcClip = {1, 2, 3, 4};
    EXPECT_EQ(EngRectListClip(&l, 0, 0, 1000, 1000), 0);   // empty list
    ASSERT_EQ(EngRectListAdd(&l, 150, 120, 180, 300), 1);   // overlaps
    ASSERT_EQ(EngRectListAdd(&l, 900, 900, 990, 990), 1);   // misses
    ASSERT_EQ(EngRectListAdd(&l, 110, 160, 170, 190), 1);   // overlaps
    // This area misses all three: two end at 180 or earlier across, and the one that starts at 900
    // across also starts at 900 down, below the area's bottom of 100.
    EXPECT_EQ(EngRectListClip(&l, 900, 0, 1000, 100), 0);
    EXPECT_EQ(g_eng.rcClip.left, 1);   // nothing overlapped: the edges stay
    EXPECT_EQ(g_eng.rcClip.bottom, 4);
    EXPECT_EQ(EngRectListClip(&l, 100, 100, 200, 200), 1);
    // The edges come from the wrap computation of the two overlapping rectangles only.
    const ENGRECT given{100, 100, 200, 200};
    ENGRECT a;
    ENGRECT b;
    FmtWrapLimits(ENGRECT{150, 120, 180, 300}, given, &a);
    FmtWrapLimits(ENGRECT{110, 160, 170, 190}, given, &b);
    // The expected clip is the union of both results: the smaller left and top, the larger right
    // and bottom. The missed rectangle and the edges set earlier have no part in it.
    EXPECT_EQ(g_eng.rcClip.left, std::min(a.left, b.left));
    EXPECT_EQ(g_eng.rcClip.top, std::min(a.top, b.top));
    EXPECT_EQ(g_eng.rcClip.right, std::max(a.right, b.right));
    EXPECT_EQ(g_eng.rcClip.bottom, std::max(a.bottom, b.bottom));
    DAMreset(&l);
}

// Steps of 13 modulo 256 give 256 different values before repeating, so shifted or swapped bytes
// show. Seed 1 gives 1, 14, 27 and so on.
std::vector<BYTE> Bytes(DWORD n, BYTE seed)
{
    std::vector<BYTE> v(n);
    for (DWORD i = 0; i < n; ++i)
        v[i] = BYTE(seed + i * 13);
    return v;
}

std::vector<BYTE> ReadAll(const BYTEPOOL& b)
{
    std::vector<BYTE> v(b.cbHigh);
    EXPECT_EQ(EngPagedRead(&b, 0, v.data(), b.cbHigh), 1);
    return v;
}

TEST_F(RecLists, PagedAppendSplitsAcrossAPageBoundary)
{
    // An empty pool needs only its page size, here 16; the page table starts null and the counts
    // and lengths at zero.
    BYTEPOOL b{nullptr, 16, 0, 0, 0, 0};
    const std::vector<BYTE> first = Bytes(10, 1);
    const std::vector<BYTE> second = Bytes(10, 100);
    ASSERT_EQ(EngPagedAppend(&b, first.data(), 10), 1);
    ASSERT_EQ(EngPagedAppend(&b, second.data(), 10), 1);
    EXPECT_EQ(b.cPages, 2u);
    EXPECT_EQ(b.cbUsed, 20u);
    EXPECT_EQ(b.cbHigh, 20u);
    // The first append leaves 6 bytes free in page 0, so the second one's 10 bytes split into 6
    // and 4.
    EXPECT_EQ(std::memcmp(b.ppPages[0] + 10, second.data(), 6), 0);   // the end of page 0
    EXPECT_EQ(std::memcmp(b.ppPages[1], second.data() + 6, 4), 0);    // the start of page 1
    std::vector<BYTE> got(10);
    ASSERT_EQ(EngPagedRead(&b, 10, got.data(), 10), 1);
    EXPECT_EQ(got, second);
    EngBytePoolFree(&b);
}

TEST_F(RecLists, PagedReadReachesExactlyTheHighWaterLength)
{
    BYTEPOOL b{nullptr, 16, 0, 0, 0, 0};
    ASSERT_EQ(EngPagedAppend(&b, Bytes(40, 3).data(), 40), 1);
    BYTE buf[64];
    struct ROW { const char* name; DWORD pos; DWORD cb; bool fDest; int want; };
    // The 40 bytes occupy three pages, 48 bytes, yet the limit is the length written: 30 + 11 = 41
    // fails although the page has room. 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits and would pass
    // a plain comparison of the sum with 40. Without a destination the range is still checked.
    const ROW rows[] = {
        {"up to the end", 30, 10, true, 1},
        {"one byte more", 30, 11, true, 0},
        {"starting at the end, nothing", 40, 0, true, 1},
        {"past the end", 41, 0, true, 0},
        {"a sum that wraps around", 0xFFFFFFF0, 0x20, true, 0},
        {"no destination", 0, 40, false, 1},
        {"no destination, too far", 0, 41, false, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngPagedRead(&b, r.pos, r.fDest ? buf : nullptr, r.cb), r.want);
    }
    EngBytePoolFree(&b);
}

TEST_F(RecLists, PagedAppendWithoutSourceReservesAndTheTableGrowsBy64)
{
    BYTEPOOL b{nullptr, 8, 0, 0, 0, 0};
    // 8 * 64 bytes fill exactly 64 pages and so the whole first table; the single byte appended
    // next needs both page 65 and a table of 128 places.
    ASSERT_EQ(EngPagedAppend(&b, nullptr, 8 * 64), 1);
    EXPECT_EQ(b.cPages, 64u);
    EXPECT_EQ(b.cCapacity, 64u);
    EXPECT_EQ(b.cbUsed, 512u);
    ASSERT_EQ(EngPagedAppend(&b, nullptr, 1), 1);
    EXPECT_EQ(b.cPages, 65u);
    EXPECT_EQ(b.cCapacity, 128u);
    EXPECT_EQ(b.cbHigh, 513u);
    EngBytePoolFree(&b);
    EXPECT_EQ(b.ppPages, nullptr);
    EXPECT_EQ(b.cPages + b.cCapacity + b.cbHigh + b.cbUsed, 0u);
    // Freeing resets everything but the page size.
    EXPECT_EQ(b.cbPage, 8u);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), 0u);
}

TEST_F(RecLists, RefusedMemoryLeavesThePagedBufferReadingAsBefore)
{
    // 60 pages in use, so an append of 48 bytes needs 6 pages and a larger page table.
    bool fDone = false;
    // Each round refuses a later allocation, until an append meets no refusal and ends the loop.
    // 477 bytes take 60 pages and 525 take 66, so the growing table and each new page get their
    // turn to fail.
    for (unsigned nth = 1; nth <= 10 && !fDone; ++nth) {
        SCOPED_TRACE(nth);
        BYTEPOOL b{nullptr, 8, 0, 0, 0, 0};
        ASSERT_EQ(EngPagedAppend(&b, Bytes(477, 9).data(), 477), 1);
        const std::vector<BYTE> before = ReadAll(b);
        PlatHeapFailAt(EngHeap(), nth);
        fDone = EngPagedAppend(&b, Bytes(48, 50).data(), 48) == 1;
        // Lifted at once, because in the round that succeeds the failure has not been used up and
        // would hit a later allocation.
        PlatHeapFailReset();
        if (!fDone) {
            EXPECT_EQ(b.cbUsed, 477u);
            EXPECT_EQ(b.cbHigh, 477u);
            EXPECT_EQ(ReadAll(b), before);
            EXPECT_LE(b.cPages * b.cbPage, b.cCapacity * 8);
            // Pages obtained before the refusal may stay in the pool, but they must be counted
            // there; otherwise the free below would miss them.
            EXPECT_EQ(PlatHeapBlockCount(EngHeap()), b.cPages + 1);   // the pages counted, and the table
        }
        EngBytePoolFree(&b);
    }
    // Without this the test could pass having seen nothing but refused appends.
    EXPECT_TRUE(fDone);
}

TEST_F(RecLists, PagedTruncateOnlyShortens)
{
    struct ROW { const char* name; DWORD cb; DWORD want; };
    const ROW rows[] = {{"shorter", 5, 5}, {"the length", 20, 20}, {"longer changes nothing", 21, 20}, {"to nothing", 0, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTEPOOL b{nullptr, 16, 0, 0, 0, 0};
        ASSERT_EQ(EngPagedAppend(&b, Bytes(20, 1).data(), 20), 1);
        EXPECT_EQ(EngPagedTruncate(&b, r.cb), r.want);
        EXPECT_EQ(b.cbUsed, r.want);
        EXPECT_EQ(b.cbHigh, r.want);
        // The next append starts at the new length.
        ASSERT_EQ(EngPagedAppend(&b, Bytes(3, 200).data(), 3), 1);
        BYTE got[3];
        // After a cut to 5 the new bytes lie at 5 to 7, over old content; after the refused
        // lengthening to 21 they start at 20.
        ASSERT_EQ(EngPagedRead(&b, r.want, got, 3), 1);
        EXPECT_EQ(std::vector<BYTE>(got, got + 3), Bytes(3, 200));
        EngBytePoolFree(&b);
    }
}

// The value defaults to 1 because a source whose value is 0 is not added; different seeds give
// keys that can be told apart.
ENGNUMBEREDSRC Source(BYTE seed, DWORD dwValue = 1)
{
    ENGNUMBEREDSRC s{};
    for (size_t i = 0; i < kEngNumberedKeyBytes; ++i)
        s.key[i] = BYTE(seed + i);
    s.dwValue = dwValue;
    return s;
}

TEST_F(RecLists, NumberedListNumbersEachRecordAndKeepsASpareOneCurrent)
{
    const ENGNUMBEREDSRC zero = Source(0, 0);
    EXPECT_EQ(EngNumberedListAppend(&zero), 0);
    EXPECT_EQ(g_eng.numberedList.cRecords, 0u);
    EXPECT_EQ(g_eng.bLineChange, 0);

    const DWORD cAppends = 40;   // more than two blocks
    for (DWORD i = 0; i < cAppends; ++i) {
        const ENGNUMBEREDSRC s = Source(BYTE(i));
        ASSERT_EQ(EngNumberedListAppend(&s), 1) << "append " << i;
        // Numbers start at 1 while indexes start at 0, so the record at index i gets number i + 1,
        // which is also the index of the spare record after it.
        EXPECT_EQ(g_eng.wNumberedLast, i + 1);
        EXPECT_EQ(g_fmt.lineListNumber, i + 1);
        EXPECT_EQ(g_eng.numberedList.iCurrent, i + 1);   // the current record moved on
        ASSERT_GT(g_eng.numberedList.cRecords, i + 1);  // and exists
        ENGNUMBEREDREC rec{};
        std::memcpy(&rec, g_eng.numberedList.pCurrent, sizeof rec);
        EXPECT_EQ(rec.pKey, nullptr);   // the spare record is empty
    }
    EXPECT_EQ(g_eng.bLineChange & kEngLineChangeNumbered, kEngLineChangeNumbered);
    // A second pass once all are added: the sources were locals of the loop above, so the keys
    // must be the list's own copies and must have survived the later appends.
    for (DWORD i = 0; i < cAppends; ++i) {
        ENGNUMBEREDREC rec{};
        ASSERT_TRUE(DAMcopy(&g_eng.numberedList, i, &rec));
        EXPECT_EQ(rec.pReserved, nullptr);
        ASSERT_NE(rec.pKey, nullptr);
        EXPECT_EQ(std::memcmp(rec.pKey, Source(BYTE(i)).key, kEngNumberedKeyBytes), 0) << "record " << i;
    }
}

TEST_F(RecLists, NumberedListAddsNothingWhenMemoryRunsOut)
{
    // fEngHeap picks the heap that refuses: the key copies come from EngHeap, the list's blocks
    // from DamHeap. With 15 records and the spare, 16 places are taken, so the next append needs a
    // new block for its spare.
    struct ROW { const char* name; bool fEngHeap; unsigned nth; DWORD cBefore; };
    const ROW rows[] = {
        {"no first block", false, 1, 0},
        {"no key copy", true, 1, 0},
        {"no spare record at a block's end", false, 1, 15},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts each row from an empty list, as the numbers checked below count from cBefore
        // alone.
        EngStateShutdown();
        for (DWORD i = 0; i < r.cBefore; ++i) {
            const ENGNUMBEREDSRC s = Source(BYTE(i));
            ASSERT_EQ(EngNumberedListAppend(&s), 1);
        }
        // The preparing appends set this flag; cleared here, it shows whether the refused append
        // touches it.
        g_eng.bLineChange = 0;
        const DWORD iCurrent = g_eng.numberedList.iCurrent;
        const DWORD cRecords = g_eng.numberedList.cRecords;
        const ENGNUMBEREDSRC s = Source(99);
        PlatHeapFailAt(r.fEngHeap ? EngHeap() : DamHeap(), r.nth);
        EXPECT_EQ(EngNumberedListAppend(&s), 0);
        PlatHeapFailReset();
        EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNoMemory});
        EXPECT_EQ(g_eng.wNumberedLast, r.cBefore);
        EXPECT_EQ(g_eng.bLineChange, 0);
        EXPECT_EQ(g_eng.numberedList.iCurrent, iCurrent);
        // When the first block was refused there is no current record to look at.
        if (g_eng.numberedList.pCurrent != nullptr) {
            ENGNUMBEREDREC rec{};
            std::memcpy(&rec, g_eng.numberedList.pCurrent, sizeof rec);
            EXPECT_EQ(rec.pKey, nullptr);   // nothing was filled in
        }
        // Not an equality: a refused append may leave an added spare record behind, as long as the
        // number and the current record stay put.
        EXPECT_LE(cRecords, g_eng.numberedList.cRecords);
        // Once memory is back the same record is added.
        ASSERT_EQ(EngNumberedListAppend(&s), 1);
        // The failed attempt used up no number, so the sequence has no gap.
        EXPECT_EQ(g_eng.wNumberedLast, r.cBefore + 1);
    }
}

TEST_F(RecLists, SmallHeapRecordsAreFreedAndCleared)
{
    const size_t cStart = PlatHeapBlockCount(EngHeap());
    // A record whose first field leads a chain of three nodes.
    void* pNodes[3];
    // Zeroed memory gives the last node a null link, which ends the chain.
    for (void*& p : pNodes)
        p = HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, 24);
    *static_cast<void**>(pNodes[0]) = pNodes[1];
    *static_cast<void**>(pNodes[1]) = pNodes[2];
    void* pHolder = HeapAlloc(EngHeap(), 0, 16);
    *static_cast<void**>(pHolder) = pNodes[0];
    // Takes the holder's address so that it can clear the caller's pointer; the block count then
    // shows that the holder and its three nodes are gone.
    EngFreeChainRecord(&pHolder);
    EXPECT_EQ(pHolder, nullptr);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cStart);
    EngFreeChainRecord(&pHolder);   // an empty holder is allowed

    // Only the block is released; the record itself, here a local, keeps its kind.
    ENGBLOCKREC rec{7, HeapAlloc(EngHeap(), 0, 32)};
    EngFreeRecordBlock(&rec);
    EXPECT_EQ(rec.pBlock, nullptr);
    EXPECT_EQ(rec.bKind, 7);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cStart);

    auto* pZero = static_cast<BYTE*>(EngAllocZeroRecord());
    ASSERT_NE(pZero, nullptr);
    EXPECT_EQ(HeapSize(EngHeap(), 0, pZero), kEngZeroRecordBytes);
    EXPECT_TRUE(std::all_of(pZero, pZero + kEngZeroRecordBytes, [](BYTE b) { return b == 0; }));
    EngHeapFree(pZero);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngAllocZeroRecord(), nullptr);
}

}  // namespace
