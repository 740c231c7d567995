// fmtviewseams.cpp: stand-ins for the view's pixel rounding and screen-extent limit.
#include "docwnd/fmtviewseams.h"

VWFMTSEAMS g_vwFmtSeams{};

// SEAM: see fmtviewseams.h.
LONG VwRoundToPixels(LONG lDoc)
{
    const LONG u = g_vwFmtSeams.lPixelUnits > 0 ? g_vwFmtSeams.lPixelUnits : 1;
    const LONG lHalf = u / 2;
    return lDoc >= 0 ? (lDoc + lHalf) / u * u : -((-lDoc + lHalf) / u * u);
}

// SEAM: see fmtviewseams.h.
LONG VwScreenExtentLimit()
{
    return g_vwFmtSeams.lScreenExtentLimit;
}
