// cellseams.h: the table engine's answers about the table cell under a window point, until the
// table engine builds them.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/tblcellpos.h"
#include "tables/colname.h"   // TblCellAddressText, the address of the cell found

// What the stand-ins answer; tests set it.
struct TBLCELLSEAMS {
    BOOL fInTable;             // a table lies under every point
    TBLCELLPOS pos;
};
extern TBLCELLSEAMS g_tblCellSeams;

// SEAM: the cell under a window point of the active view (the view's cursor moved there and back
// to a saved marker); FALSE outside tables. Records the call.
BOOL TblCellAtPoint(POINT pt, TBLCELLPOS* pPos);
