// invertseams.cpp: stand-ins of the selection highlighting's cell inversions.
#include "display/invertseams.h"

#include "engine/seamlog.h"

// SEAM: see invertseams.h.
void DspInvertTurnedCellText(const DSPCELL& /*cell*/, DWORD /*iCell*/, LONG /*x*/, LONG /*y*/, LONG cx, LONG /*cy*/)
{
    EngSeamRecord("DspInvertTurnedCellText", cx);
}

// SEAM: see invertseams.h.
LONG DspCellTextOffset(const DSPCELL& /*cell*/, DWORD /*iCell*/, DWORD iLine)
{
    EngSeamRecord("DspCellTextOffset", static_cast<LONG>(iLine));
    return 0;
}
