// ctxbarseams.cpp: stand-in for the application bar item refresh; records each call.
#include "bars/ctxbarseams.h"

#include "engine/seamlog.h"

// SEAM: see ctxbarseams.h.
void BarRefreshAppBarItem(int nItem) { EngSeamRecord("BarRefreshAppBarItem", nItem); }
