// cursorband.h: the insertion point's horizontal band, which scrolling keeps in the window.
#pragma once

#include "platform/win/wintypes.h"

// The insertion point's band in document units: the caret's x in the current view less half a
// pixel, and one pixel wide (at least one unit), so that a caret on a pixel's edge counts as
// shown. Without a current view the band is the caret's x and one unit.
void EdtCursorBand(LONG* pLeft, LONG* pWidth);
