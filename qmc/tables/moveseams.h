// moveseams.h: the table layer's part in the vertical and screen moves of the insertion point
// (the cell above or below, the remembered column, the cells of the current row), until the
// table engine's cell records are built.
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
    int iColumn;                    // the cursor's table column (TblRememberColumn)
    int iMoveUpAnswer;              // TblMoveUpCell's and TblMoveDownCell's answers
    int iMoveDownAnswer;
    int cFurtherMoves;              // TblNeedsFurtherMove holds this many more times
    BYTE bCellFlags;                // the current cell's flags (0x10: a cell the moves pass)
    BOOL fUpLeavesTable;            // TblMoveUpCell leaves the table (the cursor's table bit clears)
    std::vector<TBLROWCELL> row;    // the cells of the current row
};
extern TBLMOVESEAMS g_tblMoveSeams;

// The current cell's flag that the vertical moves pass a cell by.
inline constexpr BYTE kTblCellPassed = 0x10;

// SEAM: the cursor's table column, remembered for the return to it; answers
// g_tblMoveSeams.iColumn and records the call.
int TblRememberColumn();
// SEAM: moves the cursor to the cell above (below) in the same column; records the call and
// answers g_tblMoveSeams' answer (0 moved). A move up from the first row leaves the table
// (fUpLeavesTable).
int TblMoveUpCell();
int TblMoveDownCell();
// SEAM: whether the cursor stands on no cell line yet after a move into a row, so the move must
// go on; true while g_tblMoveSeams.cFurtherMoves is above 0 (each call takes one).
[[nodiscard]] bool TblNeedsFurtherMove();
// SEAM: the current cell's flags (g_tblMoveSeams.bCellFlags).
[[nodiscard]] BYTE TblCurrentCellFlags();
// SEAM: the cells of the current row (g_tblMoveSeams.row).
[[nodiscard]] const std::vector<TBLROWCELL>& TblCurrentRowCells();
