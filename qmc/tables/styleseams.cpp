// styleseams.cpp: stand-ins of the fillers of a new table style record.
#include "tables/styleseams.h"

#include "engine/seamlog.h"
#include "tables/tblnav.h"
#include "tables/tblstyles.h"

// SEAM: see styleseams.h.
void TblStyleBuildPredefined(TBLSTYLE* pStyle, SHORT nNumber, CQMToken* pCells, int nLibrary)
{
    EngSeamRecord("TblStyleBuildPredefined", nNumber);
    if (nNumber > 0)
        (void)TblStyleCapture(pStyle, pCells, nLibrary);
}

// SEAM: see styleseams.h.
int TblStyleCapture(TBLSTYLE* /*pStyle*/, CQMToken* /*pCells*/, int nLibrary)
{
    EngSeamRecord("TblStyleCapture", nLibrary);
    return TblInTable() ? 1 : 0;
}
