// menuseams.cpp: stand-in for the menu refresh.
#include "bars/menuseams.h"

#include "engine/seamlog.h"

// SEAM: see menuseams.h.
void BarRefreshMenus()
{
    EngSeamRecord("BarRefreshMenus");
}
