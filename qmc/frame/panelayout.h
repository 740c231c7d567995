// panelayout.h: where the active pane of a document window stands in its document, and the
// signed conversion of document distances to the window's pixels.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// The vertical origin of the view's active pane in document units. A document window shows one
// pane, so this is the view's vertical scroll position; 0 for a null view.
[[nodiscard]] LONG FrmGetPaneLayout(const VIEWSTATE* pView);
// A signed document distance in pixels of the view's scale pair in use on that axis (multiplier
// m, divisor d): sign(a) x m x ((|a| + d / 2) / d), halves rounded away from zero.
[[nodiscard]] LONG FrmScaleX(const VIEWSTATE* pView, LONG lUnits);
[[nodiscard]] LONG FrmScaleY(const VIEWSTATE* pView, LONG lUnits);
