// popout.h: the popout buttons' styles: each style's grid picture, grid shape and cell size, and
// how a cell index maps to the value the button stores (tables A, B and C); and the palette's
// keyboard steps over the grid.
#pragma once

#include "platform/win/wintypes.h"

// How a style's cells map to values.
enum : int {
    kPopMapIndex = 0,     // the value is the cell index
    kPopMapA = 1,         // table A: line thicknesses (tall) or lengths (short)
    kPopMapB = 2,         // table B
    kPopMapC = 3,         // table C: pen patterns
};

// One style: its picture (a bitmap of the language library, or 0 when drawn), its grid and
// cells, and its value mapping.
struct POPOUTSTYLE {
    int nStyle;
    UINT uBitmap;         // 0: the picture is drawn
    int cColumns, cRows;
    int cxCell, cyCell;   // pixels (tall mode for styles 1 and 2)
    int nMap;             // kPopMap*
};

// The style's row, or null for a style without set-up (8, 19, 20, 24) or out of range.
[[nodiscard]] const POPOUTSTYLE* BarPopoutStyle(int nStyle);
// Every style that has a row, in order.
[[nodiscard]] int BarPopoutStyleCount();
[[nodiscard]] const POPOUTSTYLE* BarPopoutStyleAt(int i);

// The value of cell i of a style (tall or short mode for styles 1 and 2); the index itself for
// unmapped styles; -1 past the style's table.
[[nodiscard]] LONG BarPopoutValueOf(int nStyle, int iCell, bool fTall);
// The first cell holding a value; -1 when the style's table lacks it (0xFFFF for table C), the
// value itself for unmapped styles.
[[nodiscard]] LONG BarPopoutIndexOf(int nStyle, LONG lValue, bool fTall);

// The palette's keys over a grid of cColumns x cRows cells (cells run left to right, top to
// bottom). iFrom is the highlight, or the current index when nothing is highlighted; a value
// past the cells counts as 0. Left and Right step one cell and wrap at both ends; Up and Down
// step one row and continue at the far end of the neighbouring column; Up from cell 0 gives the
// last cell and Down from the last cell gives 0. Other keys answer iFrom.
[[nodiscard]] int BarPopoutKeyStep(UINT uKey, int iFrom, int cColumns, int cRows);
