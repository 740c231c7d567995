// cursorcellseams.cpp: the stand-in for a table selection's attributes.
#include "tables/cursorcellseams.h"

#include "engine/seamlog.h"

TBLCURSORCELLSEAMS g_tblCursorCellSeams{};

// SEAM: see cursorcellseams.h.
DWORD TblSelectionAttrs()
{
    EngSeamRecord("TblSelectionAttrs");
    return g_tblCursorCellSeams.dwSelectionAttrs;
}
