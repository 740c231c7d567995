// dcwindow.h: device contexts that draw into a top-level window's image surface, the bridge
// between the window system (which owns the surfaces and decides what each DC may touch) and
// GDI, and the REGION access that the window system needs for HRGN objects.
#pragma once

#include "platform/win/region.h"
#include "platform/win/wingdi.h"
#include "platform/win/wintypes.h"

typedef struct _cairo_surface cairo_surface_t;

// A DC drawing into pSurface (a cairo image surface of format RGB24 or ARGB32 that outlives
// the DC). ptOrigin is where the DC's device point (0,0) lies in the surface; rgnVisible is
// the set of surface pixels the DC may touch, in surface coordinates. The DC starts with
// Win32's defaults (black pen, white brush, system font, MM_TEXT, no clip region).
// WindowFromDC answers hWnd. Null when the surface is not an image surface.
HDC GdiCreateWindowDC(HWND hWnd, cairo_surface_t* pSurface, POINT ptOrigin, const REGION& rgnVisible);
// Replaces what a window DC may touch, for a DC that stays alive while its window moves or
// its visible region changes (a class or own DC). Keeps the DC's own clip region.
void GdiSetWindowDCVisible(HDC hdc, POINT ptOrigin, const REGION& rgnVisible);
// Ends a window DC: the objects selected into it stay alive (they belong to their creators).
void GdiDestroyWindowDC(HDC hdc);

// The region behind an HRGN, or null when the handle is not a live region. Valid until the
// region is changed or deleted.
const REGION* GdiRegionFromHrgn(HRGN hrgn);
// A new HRGN object holding a copy of rgn; the caller deletes it with DeleteObject.
HRGN GdiHrgnFromRegion(const REGION& rgn);

// A solid brush owned by the system, as GetSysColorBrush answers them: DeleteObject leaves it
// alone, like a stock object.
HBRUSH GdiCreateSystemBrush(COLORREF cr);

// The number of live GDI objects and DCs (stock objects included), for tests that check
// that nothing leaks.
size_t GdiObjectCount();

// The display's resolution as GetDeviceCaps reports it (96 dots per inch until changed);
// tests change it to check scaling. The display's size is the screen's system metrics.
void GdiSetLogPixels(int nDpiX, int nDpiY);
