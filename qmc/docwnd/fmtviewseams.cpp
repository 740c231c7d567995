// fmtviewseams.cpp: the stand-in of the view's screen-extent limit.
#include "docwnd/fmtviewseams.h"

VWFMTSEAMS g_vwFmtSeams{};

// SEAM: see fmtviewseams.h.
LONG VwScreenExtentLimit()
{
    return g_vwFmtSeams.lScreenExtentLimit;
}
