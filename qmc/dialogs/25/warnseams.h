// warnseams.h: a stand-in for the warning shown before hide-bars mode, until the settings
// dialogs are built.
#pragma once

#include "platform/win/wintypes.h"

// Runs the warning (template 317) modally: IDOK to go ahead, IDCANCEL not to; the dialog may
// turn the warning off through *pfWarning.
int DlgRunCSEWarning(BOOL* pfWarning);
// What the stand-in answers; tests set it.
extern int g_nDlgSeamCSEAnswer;
