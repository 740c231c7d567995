// colortint.h: the lightening of one colour component, with which boxes and graphics tint their
// colours.
#pragma once

#include "platform/win/wintypes.h"

// Lightens the colour component *pwComponent to uPercent of its strength: for 1 to 99 percent
// its low byte c becomes c + (255 - c) x (100 - uPercent) / 100 (the display's DspTint), kept as
// a 16-bit value; 0 and 100 or more leave it unchanged.
void GfxLightenComponent(WORD* pwComponent, UINT uPercent);
