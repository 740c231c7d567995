// dsplists_test.cpp: the display lists' table, the record size of each list, and the engine's
// creation table made from them.
#include "display/lines/dsplists.h"

#include "engine/enginetest.h"
#include "engine/listtable.h"

#include <set>

namespace {

// The expected values are written out by list index rather than taken from the table, so a changed
// entry fails here even if the engine still accepts it. List 12, for example, must have 64 records
// to a block, a first block and the argument 0.
TEST(DspListTable, BlocksAndFirstBlocksOfEveryList)
{
    const WORD kPerBlock[kDspListCount] = {64, 10, 10, 10, 4, 4, 16, 32, 4, 4, 4, 4, 64, 10,
                                           1, 5, 5, 5, 5, 1, 5, 1, 10, 5, 5, 32, 5};
    // Lists missing from a set are checked too: count gives 0 for them, so a first block or an
    // argument of 1 on a list not named here also fails.
    const std::set<UINT> first = {0, 1, 12, 13, 19, 25, 26};
    const std::set<UINT> argOne = {1, 4, 5, 7, 16, 17, 21, 25, 26};
    for (UINT i = 0; i < kDspListCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kDspListTable[i].perBlock, kPerBlock[i]);
        EXPECT_EQ(kDspListTable[i].firstBlock, first.count(i) == 1);
        EXPECT_EQ(kDspListTable[i].firstBlockArg, argOne.count(i) == 1 ? 1 : 0);
    }
}

TEST(DspListTable, RecordSizeIsTheRecordsOwnOrTheKeptSize)
{
    struct ROW { const char* name; UINT list; DWORD cb; };
    // Rows with a sizeof follow their struct when it changes, while those with a number hold the
    // size fixed. The border reference is two pointers and a byte with no padding, 17 bytes where
    // pointers take eight. The last row asks for the index one past the end, which must give 0.
    const ROW rows[] = {
        {"lines", kDspListLines, sizeof(DSPLINE)},
        {"pages", kDspListPages, sizeof(DSPPAGE)},
        {"areas", kDspListAreas, sizeof(DSPAREAREC)},
        {"notes", kDspListNotes, sizeof(DSPNOTEENTRY)},
        {"note areas", kDspListNoteAreas, sizeof(DSPNOTEAREA)},
        {"line attributes", kDspListLineAttrs, sizeof(LINEATTRREC)},
        {"boxes", kDspListBoxes, sizeof(DSPBOX)},
        {"box depths", kDspListBoxDepths, 4},
        {"border references: two pointers and a byte", kDspListBorderRefs, 2 * sizeof(void*) + 1},
        {"line-numbering settings", kDspListLineNumDefs, 12},
        {"note separator", kDspListNoteSeps, 13},
        {"paragraph borders", kDspListLineObjs, 14},
        {"columns", kDspListColumns, sizeof(DSPCOLUMN)},
        {"column gaps", kDspListColGaps, sizeof(DSPCOLGAP)},
        {"column sets", kDspListColSets, sizeof(DSPCOLSET)},
        {"segments", kDspListSegments, sizeof(DSPSEGMENT)},
        {"nested text pieces", kDspListTextStates, 272},
        {"saved state positions", kDspListStatePos, 15},
        {"past the last list", kDspListCount, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspListRecordSize(r.list), r.cb);
    }
    // Every list has a record size.
    for (UINT i = 0; i < kDspListCount; ++i)
        EXPECT_NE(DspListRecordSize(i), 0u) << i;
}

using DspListCreation = EngineTest;

TEST_F(DspListCreation, ADocumentsListsTakeTheirSizesFromTheRecords)
{
    DAMLIST lists[kEngTextLists];
    DWORD lockParams[kEngTextLists];
    // The arrays are not initialised here, so the test must stop if this call fails.
    ASSERT_EQ(EngInitDocLists(lists, lockParams), 1);
    for (UINT i = 0; i < kDspListCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lists[i].cbRecord, DspListRecordSize(i));
        EXPECT_EQ(lists[i].cPerBlock, kDspListTable[i].perBlock);
        // A list with a first block starts with the whole block counted as records: list 0 starts
        // at 64, list 2 at 0.
        EXPECT_EQ(lists[i].cRecords, kDspListTable[i].firstBlock ? kDspListTable[i].perBlock : 0u);
        // Lists without a first block have their argument checked through EngListDefFor below.
        if (kDspListTable[i].firstBlock) {
            EXPECT_EQ(lists[i].dwBlockArg, kDspListTable[i].firstBlockArg);
        }
        // A list is recognised by its sizes when it gets its first block later; lists that share
        // both sizes must share the argument too.
        const ENGLISTDEF* pDef = EngListDefFor(&lists[i]);
        ASSERT_NE(pDef, nullptr);
        EXPECT_EQ(pDef->wArg, kDspListTable[i].firstBlockArg);
        // The reset comes last because the checks above read the list.
        DAMreset(&lists[i]);
    }
}

}  // namespace
