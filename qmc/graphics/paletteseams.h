// paletteseams.h: a property-bar palette button's face brought up to date with the current
// choice, as the bars' state query calls it.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;
struct BARCTLINFO;

// SEAM: the full routine draws the palette button's face for the line, fill, border or colour
// at the cursor; the stand-in records the call and answers the control's own command.
WORD GfxRefreshPaletteFace(BARINFO* pBar, int iControl, const BARCTLINFO* pInfo);
