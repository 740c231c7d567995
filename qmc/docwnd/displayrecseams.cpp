// displayrecseams.cpp: stand-ins of the document window's display record (see displayrecseams.h).
#include "docwnd/displayrecseams.h"

WORD g_vwDrawModeSeam = kVwDrawModeColour;
BOOL g_fVwBackgroundImageSeam = FALSE;

// SEAM: see displayrecseams.h.
WORD VwGetDrawMode(const VIEWSTATE* /*pView*/)
{
    return g_vwDrawModeSeam;
}

// SEAM: see displayrecseams.h.
BOOL VwHasBackgroundImage()
{
    return g_fVwBackgroundImageSeam;
}
