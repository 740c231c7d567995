// popout.cpp: the popout buttons' style table, the value tables and the palette's keyboard
// steps.
#include "bars/controls/popout.h"

#include "platform/win/winuser.h"

#include <iterator>

namespace {

// The numbering has gaps, so a row's position is not its style number: style 9 sits at index 7.
// Search by number with BarPopoutStyle; BarPopoutStyleAt takes positions.
constexpr POPOUTSTYLE kStyles[] = {
    {1, 0, 2, 5, 40, 20, kPopMapA},      {2, 0, 2, 5, 40, 20, kPopMapB},
    {3, 0, 1, 5, 40, 40, kPopMapIndex},  {4, 7391, 8, 4, 33, 33, kPopMapIndex},
    {5, 0, 2, 8, 60, 12, kPopMapC},      {6, 7390, 8, 4, 33, 33, kPopMapIndex},
    {7, 7389, 7, 4, 33, 33, kPopMapIndex}, {9, 7392, 5, 5, 33, 25, kPopMapIndex},
    {10, 7393, 5, 5, 33, 25, kPopMapIndex}, {11, 7394, 8, 4, 21, 21, kPopMapIndex},
    {12, 7395, 4, 1, 32, 32, kPopMapIndex}, {13, 7448, 1, 3, 77, 25, kPopMapIndex},
    {14, 7451, 1, 11, 137, 22, kPopMapIndex}, {15, 7452, 1, 2, 137, 22, kPopMapIndex},
    {16, 7397, 3, 1, 33, 25, kPopMapIndex}, {17, 7458, 3, 1, 33, 25, kPopMapIndex},
    {18, 7459, 5, 5, 33, 25, kPopMapIndex}, {21, 7388, 6, 5, 33, 33, kPopMapIndex},
    {22, 7493, 2, 3, 33, 33, kPopMapIndex}, {23, 7488, 4, 2, 30, 30, kPopMapIndex},
    {25, 7492, 3, 6, 35, 26, kPopMapIndex}, {26, 7491, 8, 8, 22, 22, kPopMapIndex},
    {27, 0, 2, 8, 60, 12, kPopMapC},     {28, 7331, 6, 2, 24, 22, kPopMapIndex},
    {29, 7332, 6, 4, 24, 22, kPopMapIndex}, {30, 7333, 7, 3, 24, 22, kPopMapIndex},
    {31, 7334, 7, 4, 24, 22, kPopMapIndex}, {32, 7335, 4, 3, 24, 22, kPopMapIndex},
    {33, 7336, 4, 2, 24, 22, kPopMapIndex}, {34, 7337, 6, 4, 24, 22, kPopMapIndex},
    {35, 7338, 6, 4, 24, 22, kPopMapIndex},
};

// Tables A and B in 1/1200 inch, C in pen-pattern numbers, in cell order.
constexpr LONG kTallA[] = {12, 84, 24, 96, 48, 120, 60, 132, 72, 144};
// Cells run row by row over two columns, so the values rise down each column: 12, 25, 37, 50, 62
// on the left and 75 to 125 on the right.
constexpr LONG kShortA[] = {12, 75, 25, 87, 37, 100, 50, 112, 62, 125};
constexpr LONG kTallB[] = {12, 84, 24, 96, 48, 120, 60, 132, 72, 144};
constexpr LONG kShortB[] = {12, 120, 24, 156, 48, 204, 60, 252, 84, 300};
// Sixteen entries fill the 2 x 8 grids of styles 5 and 27, with 0-7 down the left column and 8-15
// down the right.
constexpr LONG kTableC[] = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};

struct TABLE {
    const LONG* p;
    int c;
};

// A null pointer means no mapping. An unknown style gives the same result as an index-mapped one,
// and fTall matters only for tables A and B.
TABLE TableOf(int nStyle, bool fTall)
{
    const POPOUTSTYLE* s = BarPopoutStyle(nStyle);
    if (s == nullptr)
        return TABLE{nullptr, 0};
    switch (s->nMap) {
    case kPopMapA:
        return fTall ? TABLE{kTallA, int(std::size(kTallA))} : TABLE{kShortA, int(std::size(kShortA))};
    case kPopMapB:
        return fTall ? TABLE{kTallB, int(std::size(kTallB))} : TABLE{kShortB, int(std::size(kShortB))};
    case kPopMapC:
        return TABLE{kTableC, int(std::size(kTableC))};
    default:
        return TABLE{nullptr, 0};
    }
}

}  // namespace

const POPOUTSTYLE* BarPopoutStyle(int nStyle)
{
    for (const POPOUTSTYLE& s : kStyles)
        if (s.nStyle == nStyle)
            return &s;
    return nullptr;
}

int BarPopoutStyleCount()
{
    return int(std::size(kStyles));
}

const POPOUTSTYLE* BarPopoutStyleAt(int i)
{
    return i >= 0 && i < BarPopoutStyleCount() ? &kStyles[i] : nullptr;
}

// For style 1, cell 3 gives 96 when tall and 87 when short. Without a table the index comes back
// unchecked, even past the style's grid.
LONG BarPopoutValueOf(int nStyle, int iCell, bool fTall)
{
    const TABLE t = TableOf(nStyle, fTall);
    if (t.p == nullptr)
        return iCell;
    return iCell >= 0 && iCell < t.c ? t.p[iCell] : -1;
}

// The mode must match the one the value was made with: for style 1, 96 is cell 3 when tall but is
// not found when short.
LONG BarPopoutIndexOf(int nStyle, LONG lValue, bool fTall)
{
    const TABLE t = TableOf(nStyle, fTall);
    if (t.p == nullptr)
        return lValue;
    for (int i = 0; i < t.c; ++i)
        if (t.p[i] == lValue)
            return i;
    // Callers must test for both misses, because 0xFFFF in a LONG is 65535 and not -1.
    return t.p == kTableC ? 0xFFFF : -1;
}

int BarPopoutKeyStep(UINT uKey, int iFrom, int cColumns, int cRows)
{
    const int cCells = cColumns * cRows;
    // An empty grid stops here, before the division and remainder by cColumns.
    if (cCells <= 0)
        return iFrom;
    const int i = iFrom >= 0 && iFrom < cCells ? iFrom : 0;
    const int iLast = cCells - 1;
    const int nColumn = i % cColumns, nRow = i / cColumns;
    switch (uKey) {
    case VK_LEFT:
        return i == 0 ? iLast : i - 1;
    case VK_RIGHT:
        return i == iLast ? 0 : i + 1;
    case VK_UP:
        // Cell 0 has no previous column, so it is handled apart. In a grid of 5 x 4, Up from cell
        // 2 gives 3 * 5 + 2 - 1 = 16, the bottom of column 1.
        if (i == 0)
            return iLast;
        // Above the first row: the bottom of the previous column.
        return nRow > 0 ? i - cColumns : (cRows - 1) * cColumns + nColumn - 1;
    case VK_DOWN:
        // The last cell has no next column. In a grid of 5 x 4, Down from cell 17 gives 3, but
        // from 19 the formula would give 5, the start of the second row.
        if (i == iLast)
            return 0;
        // Below the last row: the top of the next column.
        return nRow < cRows - 1 ? i + cColumns : nColumn + 1;
    default:
        // The caller's own value comes back, not the corrected i, so a highlight of -1 stays -1.
        return iFrom;
    }
}
