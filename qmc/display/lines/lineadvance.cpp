// lineadvance.cpp: the display walkers' forward step of a LINESTATE.
#include "display/lines/lineadvance.h"

#include "engine/linestatestep.h"

const DSPLINE* VwLineStateAdvance(LINESTATE* pState, const DSPLINE* pLine, DWORD iPage)
{
    EngLineStateStep(pState, pLine, +1);
    EngLineStateAreaFix(pState, pLine, iPage, -1);
    return pLine;
}
