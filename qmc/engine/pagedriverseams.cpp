// pagedriverseams.cpp: the stand-ins for the print run's page drivers (see pagedriverseams.h).
#include "engine/pagedriverseams.h"

#include "engine/seamlog.h"

ENGPAGEDRIVERCALL g_engPageDriverCall;

// SEAM: see pagedriverseams.h.
int EngDrawPageRange(DWORD dwFirst, DWORD dwLast)
{
    // Clearing first keeps clip values or a booklet flag from an earlier call out of this one.
    g_engPageDriverCall = ENGPAGEDRIVERCALL{};
    g_engPageDriverCall.dwFirst = dwFirst;
    g_engPageDriverCall.dwLast = dwLast;
    EngSeamRecord("EngDrawPageRange", LONG(dwFirst));
    return 0;
}

// SEAM: see pagedriverseams.h.
int EngDrawPageRangeClipped(DWORD dwFirst, DWORD dwLast, const PRNCLIPRANGE* pUnit, BOOL fClip,
                            const PRNCLIPRANGE* pBase)
{
    g_engPageDriverCall = ENGPAGEDRIVERCALL{};
    g_engPageDriverCall.dwFirst = dwFirst;
    g_engPageDriverCall.dwLast = dwLast;
    if (fClip && pUnit != nullptr)
        g_engPageDriverCall.unit = *pUnit;
    g_engPageDriverCall.fClip = fClip;
    // Unlike the unit, the base is kept even when fClip is off; a null pBase leaves it zero.
    if (pBase != nullptr)
        g_engPageDriverCall.base = *pBase;
    EngSeamRecord("EngDrawPageRangeClipped", LONG(dwFirst));
    return 0;
}

// SEAM: see pagedriverseams.h.
int EngDrawBookletPage(DWORD iPage, BOOL fBooklet)
{
    g_engPageDriverCall = ENGPAGEDRIVERCALL{};
    g_engPageDriverCall.dwFirst = iPage;
    g_engPageDriverCall.dwLast = iPage;
    g_engPageDriverCall.fBooklet = fBooklet;
    EngSeamRecord("EngDrawBookletPage", LONG(iPage));
    return 0;
}
