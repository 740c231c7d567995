// qfseams.h: the graphics editor's box style as QuickFormat picks it up, until the graphics
// editor lands.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct BOXRECORD;

// What the stand-ins answer; tests set it.
struct GFXQFSEAMS {
    std::u16string styleName;  // the selected box's style name, empty for none
    WORD wStyleNumber;         // its style number
    LONG lExistingBox;         // the number of a box that still exists (+1 as hit lists give it); 0 none
};
extern GFXQFSEAMS g_gfxQfSeams;

// SEAM: the style of a box: its name, or its number when it has no name.
void GfxBoxStyle(const BOXRECORD* pBox, std::u16string* pName, WORD* pwNumber);
// SEAM: whether the box of that number (selection number, +1) still exists.
[[nodiscard]] BOOL GfxBoxExists(LONG lNumber);
