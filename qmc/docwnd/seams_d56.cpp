// seams_d56.cpp: stand-in of the view's drawing mode for the page areas and line backgrounds.
#include "docwnd/seams_d56.h"

BYTE g_vwDrawModeSeam = kVwDrawModeColour;

// SEAM: see seams_d56.h.
BYTE VwGetDrawMode(const DRAWCTX* /*pCtx*/)
{
    return g_vwDrawModeSeam;
}
