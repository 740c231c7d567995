// seams.cpp: stand-ins for table-engine state and routines whose own work is not built yet.
#include "tables/seams.h"

#include "engine/seamlog.h"
#include "tables/altfill.h"

TBLSEAMS g_tblSeams{};

// SEAM: the table editor keeps this lock.
BOOL TblIndicatorsLocked() { return g_tblSeams.fIndicatorsLocked; }
// The pending second fill counts here. SEAM: the table border edit (TableBorderEditBegin) sets
// the flag until the border editing is built.
BOOL TblFillEditOpen() { return g_tblSeams.fFillEditOpen || TblSecondFillOpen(); }

// SEAM: see seams.h.
int TblHeaderCellCheck(BYTE bFlags)
{
    EngSeamRecord("TblHeaderCellCheck", bFlags);
    return g_tblSeams.iHeaderCellAnswer;
}

int TblLayoutSkewedRow()
{
    EngSeamRecord("TblLayoutSkewedRow");
    return g_tblSeams.iSkewedRowAnswer;
}


