// titlerowseams.cpp: the stand-in of the cell rotation (see titlerowseams.h).
#include "tables/titlerowseams.h"

#include "engine/seamlog.h"

// SEAM: see titlerowseams.h.
BYTE TblCellRotation()
{
    EngSeamRecord("TblCellRotation");
    return 0;
}
