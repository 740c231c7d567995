// settingseams.h: the reveal-codes settings group's writer, as the settings saver calls it, until
// the reveal-codes settings are built.
#pragma once

#include "platform/win/wintypes.h"

// What the writer answers; tests set it.
extern BOOL g_fRvcWriteSettingsAnswer;
// SEAM: writes the "Reveal Codes" group (step 11 of the settings save); records its call and
// answers g_fRvcWriteSettingsAnswer. The reveal codes will write their changed settings.
BOOL RvcWriteSettingsGroup();
