// cursorband.h: the insertion point's horizontal band, which scrolling keeps in the window.
#pragma once

#include "platform/win/wintypes.h"

// The insertion point's band in document units: the caret's x in the current view less the span
// margin (half a pixel; 0 when x is not greater than it), to x plus the margin, so that a caret
// on a pixel's edge counts as shown. With a selection whose anchor stands in the insertion
// point's line the band reaches the anchor (to its x plus the margin on the right, from its x
// less the margin, or its x when that is not greater than the margin, on the left); a widened
// band wider than the view's visible width is cut to that width, keeping the insertion point's
// end. Without a current view the margin is 0 and the band one unit wide.
void EdtCursorBand(LONG* pLeft, LONG* pWidth);
