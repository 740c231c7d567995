// settingseams.cpp: stand-ins for the application bar's and the font history's settings writers.
#include "bars/settingseams.h"

#include "engine/seamlog.h"

BARSAVESEAMS g_barSaveSeams;

// SEAM: the application bar will write its group; this records the call.
BOOL BarSaveAppBarSettings()
{
    EngSeamRecord("BarSaveAppBarSettings");
    return g_barSaveSeams.fAppBar;
}

// SEAM: the font history will write its list; this records the call.
BOOL FntSaveRazazOvezo()
{
    EngSeamRecord("FntSaveRazazOvezo");
    return g_barSaveSeams.fFontHistory;
}
