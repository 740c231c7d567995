// hideseams.cpp: the system menus until their owner is built, and the state hide-bars mode
// shares with the bars.
#include "bars/hideseams.h"

#include "engine/seamlog.h"

BARHIDESEAMS g_barHideSeams{};

// SEAM: the bars will rebuild the system menus with the program's own items; the stand-in records
// the call.
void BarBuildSystemMenus()
{
    EngSeamRecord("BarBuildSystemMenus");
}
