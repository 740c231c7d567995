// titlerowseams.cpp: stand-ins of the cell join and the cell rotation (see titlerowseams.h).
#include "tables/titlerowseams.h"

#include "engine/seamlog.h"

// SEAM: see titlerowseams.h.
void TblJoinCells(WORD wFirstRow, WORD /*wFirstColumn*/, WORD /*wLastRow*/, WORD wLastColumn)
{
    EngSeamRecord("TblJoinCells", LONG(wFirstRow) << 8 | wLastColumn);
}

// SEAM: see titlerowseams.h.
BYTE TblCellRotation()
{
    EngSeamRecord("TblCellRotation");
    return 0;
}
