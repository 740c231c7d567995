// settingseams.h: the application bar's settings writer, as the settings
// saver calls them, until the bars' settings are built.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

// What the writers answer; tests set them.
struct BARSAVESEAMS {
    BOOL fAppBar = TRUE;
};
extern BARSAVESEAMS g_barSaveSeams;
// SEAM: writes the "Application Bar" group (step 12 of the settings save); records its call and
// answers g_barSaveSeams.fAppBar. The bars will write their changed boxes and switches.
BOOL BarSaveAppBarSettings();
