// moveseams.cpp: stand-ins for the table layer's answers to the cursor moves (see moveseams.h).
#include "tables/moveseams.h"

TBLMOVESEAMS g_tblMoveSeams;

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
