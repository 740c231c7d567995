// invalidate.h: the repaint of a document rectangle of a view.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Invalidates the view window's pixels under a document rectangle (x, y, cx, cy in document
// units), never erasing: x from the view's horizontal origin, y from the active pane's vertical
// origin (FrmGetPaneLayout), both converted signed. A zero width or height invalidates the whole
// window. While the windows are locked the window is only marked for a repaint when the lock
// ends. Nothing for a view without a window of its own.
void VwInvalidateDocRect(VIEWSTATE* pView, LONG x, LONG y, LONG cx, LONG cy);
