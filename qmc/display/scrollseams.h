// scrollseams.h: the view scrolls that the cursor moves ask for, until the display's scroll
// services are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: scrolls the view so that the cursor's line is its first (last) visible line; records the
// call. The full routines compute the line's position and move the view's scroll position.
void DspScrollCursorLineToTop();
void DspScrollCursorLineToBottom();
// SEAM: scrolls the view so that the vertical range [yTop, yBottom) (view units) is visible,
// clear of an overlapping modeless dialog; records the call with yTop.
void DspShowRange(LONG yTop, LONG yBottom);
