// listtable_test.cpp: the 27 text-store lists: their table, a document's lists made from it,
// and a list's first block made on first use.
#include "display/lines/dsplists.h"
#include "engine/listtable.h"

#include "enginetest.h"

namespace {

using ListTable = EngineTest;

TEST_F(ListTable, RecordsPerBlockAgreeWithTheDisplaysListSet)
{
    // Records per block as the page display counts them, and which lists get a first block
    // when a document is made.
    const DWORD kPerBlock[kEngTextLists] = {64, 10, 10, 10, 4, 4, 16, 32, 4, 4, 4, 4, 64, 10,
                                            1, 5, 5, 5, 5, 1, 5, 1, 10, 5, 5, 32, 5};
    const bool kFirst[kEngTextLists] = {true, true, false, false, false, false, false, false, false,
                                        false, false, false, true, true, false, false, false, false,
                                        false, true, false, false, false, false, false, true, true};
    DAMLIST lists[kEngTextLists];
    DWORD lockParams[kEngTextLists];
    std::fill(std::begin(lockParams), std::end(lockParams), 0xDEADu);
    ASSERT_EQ(EngInitDocLists(lists, lockParams), 1);
    for (size_t i = 0; i < kEngTextLists; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lists[i].cPerBlock, kPerBlock[i]);
        EXPECT_EQ(lockParams[i], 0u);
        // A first block's records exist and can be filled from the first one.
        EXPECT_EQ(lists[i].cRecords, kFirst[i] ? kPerBlock[i] : 0u);
        EXPECT_EQ(lists[i].pCurrent, nullptr);
        EXPECT_EQ(EngListDefFor(&lists[i])->wArg, kEngTextListTable[i].wArg);
        DAMreset(&lists[i]);
    }
}

TEST_F(ListTable, ADocumentsListsAreResetWhenAFirstBlockIsRefused)
{
    const size_t cHeld = PlatHeapBlockCount(DamHeap());
    // Each list with a first block makes two allocations (its block table and its block); the
    // first of every pair, the second of the last list, and one in between are refused in turn.
    for (unsigned nth : {1u, 2u, 5u, 14u}) {
        SCOPED_TRACE(nth);
        DAMLIST lists[kEngTextLists];
        DWORD lockParams[kEngTextLists];
        std::fill(std::begin(lockParams), std::end(lockParams), 0xDEADu);
        PlatHeapFailAt(DamHeap(), nth);
        EXPECT_EQ(EngInitDocLists(lists, lockParams), 0);
        PlatHeapFailReset();
        EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cHeld);
        EXPECT_EQ(lists[0].cRecords, 0u);
        EXPECT_EQ(lists[0].ppBlocks, nullptr);
        EXPECT_EQ(lockParams[0], 0xDEADu);
    }
}

TEST_F(ListTable, EnsureBlockGivesAListALockedBlockOnce)
{
    struct ROW { const char* name; WORD cbRecord; WORD cbBlock; DWORD cStart; bool fLocked; DWORD cWant; DWORD wantArg; };
    const ROW rows[] = {
        {"empty table list with argument 1", WORD(sizeof(DSPCOLSET)), WORD(4 * sizeof(DSPCOLSET)), 0, false, 4, 1},
        {"empty table list with argument 0", 50, 800, 0, false, 16, 0},
        {"empty list outside the table", 8, 64, 0, false, 8, 0},
        {"records but no lock", 50, 800, 3, false, 3, 0},
        {"already locked", 50, 800, 3, true, 3, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DAMLIST l{};
        DAMinit(&l, r.cbRecord, r.cbBlock);
        for (DWORD i = 0; i < r.cStart; ++i)
            ASSERT_NE(DAMadd(&l, nullptr), nullptr);
        if (r.fLocked) {
            ASSERT_NE(DAMlockx(&l, 2), nullptr);
        }
        const DWORD iCurrent = l.iCurrent;
        ASSERT_EQ(EngDamEnsureBlock(&l), 1);
        EXPECT_EQ(l.cRecords, r.cWant);
        ASSERT_NE(l.pCurrent, nullptr);
        EXPECT_EQ(l.iCurrent, r.fLocked ? iCurrent : 0u);
        EXPECT_EQ(l.dwBlockArg, r.wantArg);
        EXPECT_TRUE(NoticeCodes().empty());
        DAMreset(&l);
    }
}

TEST_F(ListTable, EnsureBlockQueuesNotice1WhenNoBlockCanBeHad)
{
    DAMLIST l{};
    DAMinit(&l, 52, 208);
    PlatHeapFailAt(DamHeap(), 1);
    EXPECT_EQ(EngDamEnsureBlock(&l), 0);
    PlatHeapFailReset();
    EXPECT_EQ(l.cRecords, 0u);
    EXPECT_EQ(l.cBlocks, 0u);
    EXPECT_EQ(l.pCurrent, nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNoMemory});
    EXPECT_EQ(g_eng.cNotices, 1);
}

}  // namespace
