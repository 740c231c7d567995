// The popout buttons' style table, the value tables both ways and the palette's keyboard steps.
#include "bars/controls/popout.h"

#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(PopoutStyles, EveryStyleButFourHasItsGridAndPicture)
{
    struct ROW {
        int nStyle;
        // 0 in the rows of styles 1, 2, 3, 5 and 27, whose faces the window tests find drawn as
        // lines or shadow samples.
        UINT uBitmap;
        // Grid size in cells, then the size of one cell in pixels. Style 4 has 8 columns of 33, so
        // its palette is 8 * 33 + 6 + 2 = 272 pixels wide.
        int cColumns, cRows, cx, cy;
    } rows[] = {
        {1, 0, 2, 5, 40, 20},      {2, 0, 2, 5, 40, 20},      {3, 0, 1, 5, 40, 40},
        {4, 7391, 8, 4, 33, 33},   {5, 0, 2, 8, 60, 12},      {6, 7390, 8, 4, 33, 33},
        {7, 7389, 7, 4, 33, 33},   {9, 7392, 5, 5, 33, 25},   {10, 7393, 5, 5, 33, 25},
        {11, 7394, 8, 4, 21, 21},  {12, 7395, 4, 1, 32, 32},  {13, 7448, 1, 3, 77, 25},
        {14, 7451, 1, 11, 137, 22}, {15, 7452, 1, 2, 137, 22}, {16, 7397, 3, 1, 33, 25},
        {17, 7458, 3, 1, 33, 25},  {18, 7459, 5, 5, 33, 25},  {21, 7388, 6, 5, 33, 33},
        {22, 7493, 2, 3, 33, 33},  {23, 7488, 4, 2, 30, 30},  {25, 7492, 3, 6, 35, 26},
        {26, 7491, 8, 8, 22, 22},  {27, 0, 2, 8, 60, 12},     {28, 7331, 6, 2, 24, 22},
        {29, 7332, 6, 4, 24, 22},  {30, 7333, 7, 3, 24, 22},  {31, 7334, 7, 4, 24, 22},
        {32, 7335, 4, 3, 24, 22},  {33, 7336, 4, 2, 24, 22},  {34, 7337, 6, 4, 24, 22},
        {35, 7338, 6, 4, 24, 22},
    };
    // Pins the row count next to the code's own count, so a style added on one side alone fails
    // here or on the next line.
    ASSERT_EQ(std::size(rows), 31u);
    EXPECT_EQ(BarPopoutStyleCount(), 31);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nStyle);
        const POPOUTSTYLE* s = BarPopoutStyle(row.nStyle);
        // Must be an ASSERT: a null entry ends the test here, before the reads below dereference
        // it.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->uBitmap, row.uBitmap);
        EXPECT_EQ(s->cColumns, row.cColumns);
        EXPECT_EQ(s->cRows, row.cRows);
        EXPECT_EQ(s->cxCell, row.cx);
        EXPECT_EQ(s->cyCell, row.cy);
    }
    // The four gaps in the numbering and the number just past each end: 35 ids less 4 gaps gives
    // the 31 styles.
    for (int nStyle : {0, 8, 19, 20, 24, 36})
        EXPECT_EQ(BarPopoutStyle(nStyle), nullptr) << nStyle;
}

// Each cell's value and back: the mapped styles through their tables, the rest as the index.
TEST(PopoutStyles, ValuesAndIndexesMapBothWays)
{
    struct ROW {
        const char* name;
        int nStyle;
        // Selects between two tables for styles 1 and 2: cell 1 of style 1 is 84 when tall and 75
        // when short.
        bool fTall;
        // In cell order, row by row. With two columns the even places run down the left one (12,
        // 24, 48, ...) and the odd ones down the right (84, 96, 120, ...).
        std::vector<LONG> values;
    } rows[] = {
        {"A tall", 1, true, {12, 84, 24, 96, 48, 120, 60, 132, 72, 144}},
        {"A short", 1, false, {12, 75, 25, 87, 37, 100, 50, 112, 62, 125}},
        {"B tall", 2, true, {12, 84, 24, 96, 48, 120, 60, 132, 72, 144}},
        {"B short", 2, false, {12, 120, 24, 156, 48, 204, 60, 252, 84, 300}},
        {"C patterns", 5, true, {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15}},
        {"C widths", 27, true, {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15}},
        {"unmapped", 4, true, {0, 1, 2, 3, 4, 5}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < int(row.values.size()); ++i) {
            EXPECT_EQ(BarPopoutValueOf(row.nStyle, i, row.fTall), row.values[size_t(i)]) << "cell " << i;
            // The way back gives i for each cell only while no value occurs twice in a table.
            EXPECT_EQ(BarPopoutIndexOf(row.nStyle, row.values[size_t(i)], row.fTall), i) << "value " << row.values[size_t(i)];
        }
    }
    // A value not in the table leaves the index at none.
    struct MISS {
        int nStyle;
        LONG lValue;
        // The miss result depends on the style: -1 for 1 and 2, but 0xFFFF for 5 and 27. In a LONG
        // that is 65535, so a test for a negative index does not catch it.
        LONG lIndex;
    } misses[] = {{1, 13, -1}, {2, 301, -1}, {5, 16, 0xFFFF}, {27, -1, 0xFFFF}, {1, 75, -1}};
    // Looked up as tall throughout, which is why 75 misses: it stands only in style 1's short
    // table.
    for (const MISS& m : misses)
        EXPECT_EQ(BarPopoutIndexOf(m.nStyle, m.lValue, true), m.lIndex) << m.nStyle << " " << m.lValue;
    // Style 1 has 2 x 5 cells, so 9 is the last index and 10 the first outside.
    EXPECT_EQ(BarPopoutValueOf(1, 10, true), -1) << "past the table";
}

TEST(PopoutKeys, ArrowsWrapAndContinueInTheNeighbouringColumn)
{
    // A 3 x 2 grid: 0 1 2 / 3 4 5.
    struct ROW {
        const char* name;
        UINT uKey;
        int iFrom;
        int iTo;
    } rows[] = {
        {"left inside", VK_LEFT, 4, 3},
        {"left from 0 wraps to the last", VK_LEFT, 0, 5},
        {"right from the last wraps to 0", VK_RIGHT, 5, 0},
        {"right inside", VK_RIGHT, 1, 2},
        {"down a row", VK_DOWN, 1, 4},
        {"down from the last row goes to the top of the next column", VK_DOWN, 3, 1},
        {"down from the last cell goes to 0", VK_DOWN, 5, 0},
        {"up a row", VK_UP, 4, 1},
        {"up from the first row goes to the bottom of the previous column", VK_UP, 2, 4},
        {"up from 0 goes to the last cell", VK_UP, 0, 5},
        {"a start past the cells counts as 0", VK_RIGHT, 9, 1},
        {"another key stays", VK_HOME, 4, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Columns come before rows. Down from cell 3 (column 0, last row) therefore lands on cell
        // 1, the top of column 1.
        EXPECT_EQ(BarPopoutKeyStep(row.uKey, row.iFrom, 3, 2), row.iTo);
    }
    // Down through a whole grid visits every cell once, column by column.
    std::set<int> seen;
    int i = 0;
    // Six steps for 3 x 2 cells: 0, 3, 1, 4, 2, 5, and the last step leads back to 0.
    for (int k = 0; k < 6; ++k) {
        seen.insert(i);
        i = BarPopoutKeyStep(VK_DOWN, i, 3, 2);
    }
    // The set drops repeats, so six entries mean that no cell came up twice.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(i, 0);
}

}  // namespace
