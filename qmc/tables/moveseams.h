// moveseams.h: the table layer's answer to the screen moves of the insertion point (the cells of
// the current row with their extents), until the table engine's cell records answer it.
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
    std::vector<TBLROWCELL> row;    // the cells of the current row
};
extern TBLMOVESEAMS g_tblMoveSeams;

// SEAM: the cells of the current row (g_tblMoveSeams.row); the table engine reads them from the
// row's cell records.
[[nodiscard]] const std::vector<TBLROWCELL>& TblCurrentRowCells();
