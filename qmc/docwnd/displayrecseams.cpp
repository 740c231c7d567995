// displayrecseams.cpp: stand-ins of the document window's display record (see displayrecseams.h).
#include "docwnd/displayrecseams.h"

#include "display/screen/screenctx.h"

WORD g_vwDrawModeSeam = kVwDrawModeColour;

// SEAM: see displayrecseams.h.
WORD VwGetDrawMode(const VIEWSTATE* /*pView*/)
{
    return g_vwDrawModeSeam;
}

BOOL VwHasBackgroundImage()
{
    return g_dspScreenSettings.hPageBackground != nullptr ? TRUE : FALSE;
}
