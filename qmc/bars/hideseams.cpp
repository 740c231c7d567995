// hideseams.cpp: the main frame's layout and the system menus until their owners are built, and
// the state hide-bars mode shares with the bars.
#include "bars/hideseams.h"

#include "engine/seamlog.h"

BARHIDESEAMS g_barHideSeams{};

void FrmRecalcMainLayout()
{
    EngSeamRecord("FrmRecalcMainLayout");
}

// SEAM: the bars will rebuild the system menus with the program's own items; the stand-in records
// the call.
void BarBuildSystemMenus()
{
    EngSeamRecord("BarBuildSystemMenus");
}
