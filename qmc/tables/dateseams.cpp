// dateseams.cpp: the stand-in of the current cell's date format.
#include "tables/dateseams.h"

#include "engine/seamlog.h"

TBLDATESEAMS g_tblDateSeams{};

// SEAM: see dateseams.h.
const char16_t* TblCellDateFormat()
{
    EngSeamRecord("TblCellDateFormat");
    return g_tblDateSeams.strCellFormat.empty() ? nullptr : g_tblDateSeams.strCellFormat.c_str();
}
