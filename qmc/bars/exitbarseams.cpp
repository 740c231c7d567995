// exitbarseams.cpp: the toolbar library's exit releases (see exitbarseams.h).
#include "bars/exitbarseams.h"

#include "engine/seamlog.h"

// SEAM: see exitbarseams.h.
void BarDeleteGdiObjects()
{
    EngSeamRecord("BarDeleteGdiObjects");
}

// SEAM: see exitbarseams.h.
void BarDeleteDrawDC()
{
    EngSeamRecord("BarDeleteDrawDC");
}
