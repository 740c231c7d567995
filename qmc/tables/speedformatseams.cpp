// speedformatseams.cpp: stand-ins of the table-style state (see speedformatseams.h).
#include "tables/speedformatseams.h"

#include "engine/seamlog.h"

TBLSTYLESEAMS g_tblStyleSeams{};

void TblRefreshStyleState()
{
    EngSeamRecord("TblRefreshStyleState");
}

LONG TblCurrentTableStyle()
{
    return g_tblStyleSeams.lCurrentStyle;
}
