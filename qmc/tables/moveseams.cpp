// moveseams.cpp: stand-ins for the table layer's part in the cursor moves (see moveseams.h).
#include "tables/moveseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

TBLMOVESEAMS g_tblMoveSeams;

// SEAM: see moveseams.h.
int TblRememberColumn()
{
    EngSeamRecord("TblRememberColumn", g_tblMoveSeams.iColumn);
    return g_tblMoveSeams.iColumn;
}

// SEAM: see moveseams.h.
int TblMoveUpCell()
{
    EngSeamRecord("TblMoveUpCell");
    if (g_tblMoveSeams.fUpLeavesTable)
        g_eng.doc.bTableState &= BYTE(~kEngTableIn);
    return g_tblMoveSeams.iMoveUpAnswer;
}

// SEAM: see moveseams.h.
int TblMoveDownCell()
{
    EngSeamRecord("TblMoveDownCell");
    return g_tblMoveSeams.iMoveDownAnswer;
}

// SEAM: see moveseams.h.
bool TblNeedsFurtherMove()
{
    if (g_tblMoveSeams.cFurtherMoves <= 0)
        return false;
    --g_tblMoveSeams.cFurtherMoves;
    return true;
}

// SEAM: see moveseams.h.
BYTE TblCurrentCellFlags()
{
    return g_tblMoveSeams.bCellFlags;
}

// SEAM: see moveseams.h.
const std::vector<TBLROWCELL>& TblCurrentRowCells()
{
    return g_tblMoveSeams.row;
}
