// listrelease_test.cpp: what the formatter frees from the records of a document's lists.
#include "format/listrelease.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "format/breaks/rowhooks.h"
#include "platform/win/heap.h"
#include "support/packedvalue.h"

#include <gtest/gtest.h>

#include <vector>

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

// The styles the release hands back, in order (the box engine's free stands in the program).
std::vector<void*> g_freedStyles;

TEST(ListRelease, TableDefaultLinesGoBackToTheLoaderOnceAndTheirPointersCleared)
{
    const FMTROWHOOKS saved = g_fmtRowHooks;
    g_freedStyles.clear();
    g_fmtRowHooks.pfnFreeLineStyle = [](void* p) { g_freedStyles.push_back(p); };
    int styles[3] = {};
    DAMLIST list{};
    ASSERT_TRUE(DAMinit(&list, sizeof(DSPTABLE), sizeof(DSPTABLE) * 2));
    for (int i = 0; i < 4; ++i) {
        DSPTABLE table{};
        table.number = WORD(i);
        table.defaultStyle = i < 3 ? &styles[i] : nullptr;   // the last table has no line
        ASSERT_NE(DAMadd(&list, &table), nullptr);
    }
    // A table cut off the list alone, then the whole list, then the list again.
    DSPTABLE one{};
    ASSERT_TRUE(DAMcopy(&list, 1, &one));
    FmtReleaseListRecord(kDspListTables, &one);
    EXPECT_EQ(ValueOf(one.defaultStyle), nullptr);
    ASSERT_TRUE(DAMreplace(&list, 1, &one));
    EXPECT_EQ(g_freedStyles, (std::vector<void*>{&styles[1]}));
    FmtReleaseListRecords(&list, kDspListTables);
    EXPECT_EQ(g_freedStyles, (std::vector<void*>{&styles[1], &styles[0], &styles[2]}));
    FmtReleaseListRecords(&list, kDspListTables);
    EXPECT_EQ(g_freedStyles.size(), 3u) << "nothing left to free";
    for (DWORD i = 0; i < list.cRecords; ++i) {
        DSPTABLE table{};
        ASSERT_TRUE(DAMcopy(&list, i, &table));
        EXPECT_EQ(ValueOf(table.defaultStyle), nullptr) << "table " << i;
        EXPECT_EQ(ValueOf(table.number), i);
    }
    DAMreset(&list);
    g_fmtRowHooks = saved;
}

// The border settings the release hands back, in order.
std::vector<void*> g_freedBorders;

TEST(ListRelease, TableBordersGoBackToTheLoaderWithTheLinesOnceAndTheirPointersCleared)
{
    const FMTROWHOOKS saved = g_fmtRowHooks;
    g_freedStyles.clear();
    g_freedBorders.clear();
    g_fmtRowHooks.pfnFreeLineStyle = [](void* p) { g_freedStyles.push_back(p); };
    g_fmtRowHooks.pfnFreeTableBorder = [](void* p) { g_freedBorders.push_back(p); };
    int borders[3] = {}, line = 0;
    DAMLIST list{};
    ASSERT_TRUE(DAMinit(&list, sizeof(DSPTABLE), sizeof(DSPTABLE) * 2));
    // A table with a border and a line, one with a border alone, one with neither, one with a
    // border alone again.
    void* const given[4][2] = {{&borders[0], &line}, {&borders[1], nullptr}, {nullptr, nullptr}, {&borders[2], nullptr}};
    for (const auto& g : given) {
        DSPTABLE table{};
        table.borders = g[0];
        table.defaultStyle = g[1];
        ASSERT_NE(DAMadd(&list, &table), nullptr);
    }
    DSPTABLE one{};
    ASSERT_TRUE(DAMcopy(&list, 3, &one));
    FmtReleaseListRecord(kDspListTables, &one);
    EXPECT_EQ(ValueOf(one.borders), nullptr);
    ASSERT_TRUE(DAMreplace(&list, 3, &one));
    EXPECT_EQ(g_freedBorders, (std::vector<void*>{&borders[2]}));
    FmtReleaseListRecords(&list, kDspListTables);
    FmtReleaseListRecords(&list, kDspListTables);
    EXPECT_EQ(g_freedBorders, (std::vector<void*>{&borders[2], &borders[0], &borders[1]})) << "each once";
    EXPECT_EQ(g_freedStyles, (std::vector<void*>{&line}));
    for (DWORD i = 0; i < list.cRecords; ++i) {
        DSPTABLE table{};
        ASSERT_TRUE(DAMcopy(&list, i, &table));
        EXPECT_EQ(ValueOf(table.borders), nullptr) << "table " << i;
        EXPECT_EQ(ValueOf(table.defaultStyle), nullptr) << "table " << i;
    }
    DAMreset(&list);
    g_fmtRowHooks = saved;
}

}  // namespace
