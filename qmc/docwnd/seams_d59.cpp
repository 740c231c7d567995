// seams_d59.cpp: stand-ins of the document window's drawing mode and background image (see
// seams_d59.h).
#include "docwnd/seams_d59.h"

WORD g_vwDrawModeSeam = 0;

// SEAM: see seams_d59.h.
WORD VwGetDrawMode(const VIEWSTATE* /*pView*/)
{
    return g_vwDrawModeSeam;
}

BOOL g_fVwBackgroundImageSeam = FALSE;

// SEAM: see seams_d59.h.
BOOL VwHasBackgroundImage()
{
    return g_fVwBackgroundImageSeam;
}
