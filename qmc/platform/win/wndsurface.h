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
// The same notice with the part of the image that changed, in window coordinates (0,0 is the
// window rectangle's top-left corner), so that a presenter copies only that part.
int WndAddSurfaceRectListener(std::function<void(HWND, const RECT&)> fn);
void WndRemoveSurfaceListener(int nId);

// A presenter for a real screen pumps the desktop's events on one thread. The waits of that
// thread (GetMessage, PeekMessage, WaitMessage, MsgWaitForMultipleObjects) run fn, with no
// lock held, whenever a pump has been asked for since the last one; the window system asks
// whenever its state changes, and WndAskPresenterPump asks from any thread and wakes the
// waits. fn may run window procedures and may be entered again from a nested message loop.
// Null removes the pump.
void WndSetPresenterPump(std::function<void()> fn);
void WndAskPresenterPump();
