// settingseams.h: the SGML settings groups' writer, as the settings saver calls it, until the SGML
// settings are built.
#pragma once

#include "platform/win/wintypes.h"

// What the writer answers; tests set it.
extern BOOL g_fDlgWriteSgmlAnswer;
// SEAM: writes "SGML" and "SGML\Catalog Files" while the SGML settings are loaded (step 15 of the
// settings save); records its call and answers g_fDlgWriteSgmlAnswer.
BOOL DlgWriteSgmlGroup();
