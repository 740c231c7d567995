// tabstops.cpp: lookups in the engine's table of tab stops.
#include "engine/tabstops.h"

#include "engine/engstate.h"

void EngTabStopsInRange(WORD* pwStart, WORD wLimit)
{
    const ENGTABSTOP* aStops = g_eng.aTabStops;
    UINT iFirst = 0;
    // The last entry is never a first stop: a run must have room to follow it.
    while (iFirst < kEngTabStops - 1 && aStops[iFirst].wPos < *pwStart)
        ++iFirst;
    if (iFirst == kEngTabStops - 1) {
        *pwStart = WORD(kEngTabStops);
        return;
    }
    WORD cInRange = 0;
    for (UINT i = iFirst + 1; i < kEngTabStops; ++i) {
        if (aStops[i].wPos > wLimit) {
            *pwStart = cInRange;
            return;
        }
        ++cInRange;
    }
    *pwStart = WORD(kEngTabStops);
}

BYTE EngTabStopType(WORD wPos)
{
    for (const ENGTABSTOP& stop : g_eng.aTabStops) {
        if (stop.wPos == wPos)
            return stop.bType;
    }
    return 0;
}

BYTE EngTabStopAlign(WORD wPos)
{
    return BYTE(EngTabStopType(wPos) & kEngTabAlignMask);
}
