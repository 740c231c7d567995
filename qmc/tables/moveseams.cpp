// moveseams.cpp: the stand-in for the table layer's answer to the screen moves (see moveseams.h).
#include "tables/moveseams.h"

TBLMOVESEAMS g_tblMoveSeams;

// SEAM: see moveseams.h.
const std::vector<TBLROWCELL>& TblCurrentRowCells()
{
    return g_tblMoveSeams.row;
}
