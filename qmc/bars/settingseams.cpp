// settingseams.cpp: stand-in for the application bar's settings writer.
#include "bars/settingseams.h"

#include "engine/seamlog.h"

BARSAVESEAMS g_barSaveSeams;

// SEAM: the application bar will write its group; this records the call.
BOOL BarSaveAppBarSettings()
{
    EngSeamRecord("BarSaveAppBarSettings");
    return g_barSaveSeams.fAppBar;
}
