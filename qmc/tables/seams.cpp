// seams.cpp: stand-ins for table-engine state and routines whose own work is not built yet.
#include "tables/seams.h"

#include "boxes/styles/tableborderedit.h"
#include "engine/seamlog.h"
#include "tables/altfill.h"

TBLSEAMS g_tblSeams{};

// SEAM: the table editor keeps this lock.
BOOL TblIndicatorsLocked() { return g_tblSeams.fIndicatorsLocked; }
// The table border edit and the pending second fill count here. SEAM: the table border edit
// opens no fill edit record of its own yet (the table's fill and second fill copied into fill
// edits); until it does, g_tblSeams.fFillEditOpen stands for such a record.
BOOL TblFillEditOpen() { return g_tblSeams.fFillEditOpen || TblSecondFillOpen() || BoxTableBorderEditOpen(); }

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


