// dropseams.cpp: stand-ins of the box engine's answers about a pasted box.
#include "boxes/dropseams.h"

#include "engine/seamlog.h"

BOXDROPSEAMS g_boxDropSeams{};

// SEAM: see dropseams.h.
BOOL BoxDropRefused()
{
    return g_boxDropSeams.fDropRefused;
}

// SEAM: see dropseams.h.
void BoxPlaceAtDropPoint(LONG x, LONG y)
{
    EngSeamRecord("BoxPlaceAtDropPoint", x);
    EngSeamRecord("BoxPlaceAtDropPoint", y);
}
