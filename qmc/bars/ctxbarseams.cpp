// ctxbarseams.cpp: stand-in for the context bars; records each call.
#include "bars/ctxbarseams.h"

#include "engine/seamlog.h"

// SEAM: see ctxbarseams.h.
void BarShowContextBar(int nBar, int /*nShow*/)
{
    EngSeamRecord("BarShowContextBar", nBar);
}

// SEAM: see ctxbarseams.h.
void BarRefreshAppBarItem(int nItem) { EngSeamRecord("BarRefreshAppBarItem", nItem); }
