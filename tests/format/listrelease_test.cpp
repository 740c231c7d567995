// listrelease_test.cpp: what the formatter frees from the records of a document's lists.
#include "format/listrelease.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "platform/win/heap.h"
#include "support/packedvalue.h"

#include <gtest/gtest.h>

namespace {

CELLBORDERS* NewBlock()
{
    return static_cast<CELLBORDERS*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(CELLBORDERS)));
}

TEST(ListRelease, CellAttributeBlocksAreFreedOnceAndTheirPointersCleared)
{
    DAMLIST list{};
    ASSERT_TRUE(DAMinit(&list, sizeof(DSPCELL), sizeof(DSPCELL) * 4));
    const size_t cBefore = PlatHeapBlockCount(EngHeap());
    for (int i = 0; i < 5; ++i) {
        DSPCELL cell{};
        cell.column = WORD(i);
        if (i != 2)
            cell.borders = NewBlock();
        ASSERT_NE(DAMadd(&list, &cell), nullptr);
    }
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore + 4);

    // One cell cut off the list alone, then the whole list.
    DSPCELL one{};
    ASSERT_TRUE(DAMcopy(&list, 4, &one));
    FmtReleaseListRecord(kDspListCells, &one);
    EXPECT_EQ(ValueOf(one.borders), nullptr);
    ASSERT_TRUE(DAMreplace(&list, 4, &one));
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore + 3);

    FmtReleaseListRecords(&list, kDspListCells);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore);
    for (DWORD i = 0; i < list.cRecords; ++i) {
        DSPCELL cell{};
        ASSERT_TRUE(DAMcopy(&list, i, &cell));
        EXPECT_EQ(ValueOf(cell.borders), nullptr) << "cell " << i;
        EXPECT_EQ(ValueOf(cell.column), i);
    }
    FmtReleaseListRecords(&list, kDspListCells);    // twice: nothing left to free
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore);
    DAMreset(&list);
}

}  // namespace
