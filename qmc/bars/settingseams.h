// settingseams.h: the application bar's and the font history's settings writers, as the settings
// saver calls them, until the bars' settings are built.
#pragma once

#include "platform/win/wintypes.h"

// What the writers answer; tests set them.
struct BARSAVESEAMS {
    BOOL fAppBar = TRUE;
    BOOL fFontHistory = TRUE;
};
extern BARSAVESEAMS g_barSaveSeams;
// SEAM: writes the "Application Bar" group (step 12 of the settings save); records its call and
// answers g_barSaveSeams.fAppBar. The bars will write their changed boxes and switches.
BOOL BarSaveAppBarSettings();
// SEAM: writes the RazazOvezo history list (step 14); records its call and answers
// g_barSaveSeams.fFontHistory. The font history will write its changed list.
BOOL FntSaveRazazOvezo();

// SEAM: the bars' tool-tip switch: stores it, marks the bars for a refresh and sets each bar's
// prompt delay (-2 on, -1 off; -1 again for bars not of kind 1, the property bar's control the
// same); records fOn. The bars will set their controls through QmidTTSetPromptDelay.
void BarApplyHelpPrompts(BOOL fOn);
