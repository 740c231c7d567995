// seams_d59.cpp: the stand-in of the display record's drawing mode (see seams_d59.h).
#include "docwnd/seams_d59.h"

WORD g_vwDrawModeSeam = 0;

// SEAM: see seams_d59.h.
WORD VwGetDrawMode(const VIEWSTATE* /*pView*/)
{
    return g_vwDrawModeSeam;
}
