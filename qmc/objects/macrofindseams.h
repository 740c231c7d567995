// macrofindseams.h: the macro layer's finder of a macro file by name, as a typed link to a macro
// asks it, until the macro work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
extern BOOL g_fMacSeamFileFound;

// SEAM: finds the macro file a name stands for (with a folder: that file; without one: in the
// macro folder, then in the supplemental macro folder; ".qxm" the default extension); TRUE when
// found. The stand-in answers g_fMacSeamFileFound and records the name's length.
[[nodiscard]] BOOL MacFindMacroFile(const char* pszName);
