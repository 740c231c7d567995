// moveseams.h: the table layer's answers to the character and screen moves of the insertion
// point (the current cell's flags, the cells of the current row), until the table engine's cell
// records answer them.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// One cell of the current row as the screen moves read it.
struct TBLROWCELL {
    int iColumn;               // its first column, 0 the first
    int cSpan;                 // the columns it spans
    LONG yTop, yBottom;        // its vertical extent, document units from the document's top
};
// What the stand-ins answer; tests set it as they lay a table out.
struct TBLMOVESEAMS {
    BYTE bCellFlags;                // the current cell's flags (0x10: a cell the moves pass)
    std::vector<TBLROWCELL> row;    // the cells of the current row
};
extern TBLMOVESEAMS g_tblMoveSeams;

// The current cell's flag that the vertical moves pass a cell by.
inline constexpr BYTE kTblCellPassed = 0x10;

// SEAM: the current cell's flags (g_tblMoveSeams.bCellFlags); the table engine answers from the
// cell's record (a locked cell the moves pass, a position covered by a join).
[[nodiscard]] BYTE TblCurrentCellFlags();
// SEAM: the cells of the current row (g_tblMoveSeams.row); the table engine reads them from the
// row's cell records.
[[nodiscard]] const std::vector<TBLROWCELL>& TblCurrentRowCells();
