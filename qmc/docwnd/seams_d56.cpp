// seams_d56.cpp: stand-in of the display record's drawing mode (see seams_d56.h).
#include "docwnd/seams_d56.h"

WORD g_vwDrawModeSeam = kVwDrawModeColour;

// SEAM: see seams_d56.h.
WORD VwGetDrawMode(const VIEWSTATE* /*pView*/)
{
    return g_vwDrawModeSeam;
}
