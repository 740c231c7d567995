// boxframeseams.h: what the document window asks of graphics editing about the frame drawn
// round an edited box, until it is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: redraws the box frame for the current document; records the call.
void GfxRedrawBoxFrame();
// SEAM: erases the box frame where it stood before; records the call.
void GfxEraseBoxFrame();
// The selection handles are GfxDrawBoxHandles (graphics/lineseams.h).
// SEAM: draws the box handles that wait for the end of a drawing; records the call.
void GfxDrawPendingHandles();
// SEAM: moves an object drag's feedback of the window by the scrolled pixels; records dx.
void GfxScrollDragFeedback(HWND hWnd, int dx, int dy);
