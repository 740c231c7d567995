// invertseams.cpp: stand-in of the selection highlighting's cell text offset.
#include "display/invertseams.h"

#include "engine/seamlog.h"

// SEAM: see invertseams.h.
LONG DspCellTextOffset(const DSPCELL& /*cell*/, DWORD /*iCell*/, DWORD iLine)
{
    EngSeamRecord("DspCellTextOffset", static_cast<LONG>(iLine));
    return 0;
}
