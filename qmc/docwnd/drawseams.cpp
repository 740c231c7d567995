// drawseams.cpp: stand-ins of the document window's display state for the display drivers.
#include "docwnd/drawseams.h"

#include "engine/seamlog.h"

VWDRAWSEAMS g_vwDrawSeams{};

// SEAM: see drawseams.h.
WORD VwDocWndDisplayFlags()
{
    return g_vwDrawSeams.wDisplayFlags;
}

// SEAM: see drawseams.h.
RECT VwRememberedMouseRect()
{
    return g_vwDrawSeams.rcMouse;
}

// SEAM: see drawseams.h.
void VwDrawWatermarks(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("VwDrawWatermarks");
}

// SEAM: see drawseams.h.
int VwDrawPlacedControls(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("VwDrawPlacedControls");
    return 0;
}
