// groupseams.h: the display's font slot of an actual font, made again for a view's zoom when the
// formatter selects the font for formatting.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: makes the display slot of actual font wFont again for zoom wZoom (percent) without
// rotation; the stand-in keeps the slot as it is and records the font.
void DspZoomFontSlot(WORD wFont, WORD wZoom);
