// drawseams.cpp: stand-ins of the document window's display state for the display drivers.
#include "docwnd/drawseams.h"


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
