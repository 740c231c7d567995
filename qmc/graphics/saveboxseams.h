// saveboxseams.h: saving the image of the graphics box being edited into a file, until image
// editing lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct GFXSAVEBOXSEAMS {
    int nResult;               // GfxSaveBoxImage
};
extern GFXSAVEBOXSEAMS g_gfxSaveBoxSeams;

// SEAM: the image editor will write the edited box's picture into pszPath in its own format;
// the stand-in records the call and answers g_gfxSaveBoxSeams.nResult (0 saved).
[[nodiscard]] int GfxSaveBoxImage(LPCSTR pszPath);
