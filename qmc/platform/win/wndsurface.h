// wndsurface.h: the images of top-level windows, for a presenter that shows them on a real
// screen and for tests that read their pixels.
#pragma once

#include "platform/win/wintypes.h"

#include <functional>

typedef struct _cairo_surface cairo_surface_t;

// The image of a top-level window (or of the desktop): a cairo ARGB32 image surface the size
// of the window rectangle, holding what the window and its children painted. Made on first
// use; replaced when the window changes size, so do not keep it across calls that may move
// windows. Null for a child window or a handle that is not a window.
cairo_surface_t* WndGetSurface(HWND hWndTop);

// Tells fn (on the painting thread, with no lock held) the top-level window whose image
// changed: after EndPaint, ReleaseDC, a scroll, or a new image after a resize. Answers an id
// for WndRemoveSurfaceListener.
int WndAddSurfaceListener(std::function<void(HWND)> fn);
void WndRemoveSurfaceListener(int nId);
