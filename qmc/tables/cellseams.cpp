// cellseams.cpp: recording stand-ins for the table engine's cell under a point.
#include "tables/cellseams.h"

#include "engine/seamlog.h"

TBLCELLSEAMS g_tblCellSeams;

BOOL TblCellAtPoint(POINT /*pt*/, TBLCELLPOS* pPos)
{
    EngSeamRecord("TblCellAtPoint");
    if (!g_tblCellSeams.fInTable)
        return FALSE;
    *pPos = g_tblCellSeams.pos;
    return TRUE;
}
