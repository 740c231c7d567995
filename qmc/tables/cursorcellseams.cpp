// cursorcellseams.cpp: stand-ins for the cell of the insertion point.
#include "tables/cursorcellseams.h"

#include "engine/seamlog.h"

TBLCURSORCELLSEAMS g_tblCursorCellSeams{};

// SEAM: see cursorcellseams.h.
void TblCursorCell(WORD* pwCellId, SHORT* pnColumn, SHORT* pnRow)
{
    *pwCellId = g_tblCursorCellSeams.wCellId;
    *pnColumn = g_tblCursorCellSeams.nColumn;
    *pnRow = g_tblCursorCellSeams.nRow;
}

// SEAM: see cursorcellseams.h.
void TblPrepareCellSelection()
{
    EngSeamRecord("TblPrepareCellSelection");
}

// SEAM: see cursorcellseams.h.
DWORD TblSelectionAttrs()
{
    EngSeamRecord("TblSelectionAttrs");
    return g_tblCursorCellSeams.dwSelectionAttrs;
}
