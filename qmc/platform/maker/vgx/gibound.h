// gibound.h: CGIBOUND, the graphics interface's bounds collector: a device that paints nothing
// and instead marks the cells of a coarse grid that drawing covers, then answers the covered
// area as rectangles. Text that flows around a box's outline is laid out along them.
#pragma once

#include "platform/maker/vgx/gidevice.h"

#include <vector>

inline constexpr int kGiDisplayBound = 2;

// One collected rectangle, in grid cells: 8 bytes, the end values exclusive.
struct GIBOUNDRECT {
    SHORT left;
    SHORT top;
    SHORT right;
    SHORT bottom;
};
static_assert(sizeof(GIBOUNDRECT) == 8);

struct CGIBOUND : CGIBASE {
    // A grid of cx x cy cells at the given resolution (cells per inch across and down).
    CGIBOUND(LONG cx, LONG cy, LONG lResX, LONG lResY);
    // Makes the grid; FALSE for a size below 1 or above 32,767 cells, or without memory.
    BOOL Init();
    // Marks the cells a rectangle of cells covers (end values exclusive), cut to the grid.
    void MarkRect(LONG left, LONG top, LONG right, LONG bottom);
    // The covered cells as rectangles: each row's runs, a run joined to the rectangle above when
    // that has the same left and right and ends on the row before. *ppRects gets a block that
    // giWinMemFree frees (null when none is covered), *pcRects the count. FALSE before Init or
    // without memory (nothing is given then).
    BOOL QueryBounds(GIBOUNDRECT** ppRects, int* pcRects) const;

    LONG cxCells;
    LONG cyCells;

private:
    std::vector<BYTE> m_cells;   // one byte a cell, row after row
};

// Frees a block QueryBounds gave; null does nothing.
void giWinMemFree(void* p);
