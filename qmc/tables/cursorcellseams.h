// cursorcellseams.h: the table layer's answers about the cell of the insertion point, which the
// selection reads, until the table layer's cell records are built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it as the cursor moves between cells.
struct TBLCURSORCELLSEAMS {
    WORD wCellId;              // the identity of the cursor's cell; 0 outside a table
    SHORT nColumn = -1;        // its column and row; -1 outside a table
    SHORT nRow = -1;
    DWORD dwSelectionAttrs;    // TblSelectionAttrs's answer
};
extern TBLCURSORCELLSEAMS g_tblCursorCellSeams;

// SEAM: the cell the insertion point is in: its identity, column and row (0, -1, -1 outside a
// table). The table layer will read them from the cell record at the cursor.
void TblCursorCell(WORD* pwCellId, SHORT* pnColumn, SHORT* pnRow);
// SEAM: prepares the table context for a cell selection at the cursor; records its call.
void TblPrepareCellSelection();
// SEAM: the attribute bits of a table selection: the union of the attributes in effect in the
// selected cells. The table layer will walk the selected cells; the stand-in answers
// g_tblCursorCellSeams.dwSelectionAttrs and records its call.
[[nodiscard]] DWORD TblSelectionAttrs();
