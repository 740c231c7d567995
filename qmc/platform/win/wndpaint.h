// wndpaint.h: the window system's side of device contexts (shared by the painting files of
// this directory): making and freeing window DCs, and HRGN access.
#pragma once

#include "platform/win/wndobj.h"

// A DC for the window's client area (or whole window) that may touch rgnVisible (surface
// coordinates, null for the whole visible region). Null when no DC can be made. For the client
// area of a class with CS_CLASSDC every window of the class gets the same DC, and with CS_OWNDC
// each window its own: its selected objects and settings last between uses, and its release
// does not end it.
HDC WndMakeDCLocked(WNDOBJ& w, bool bWindowDC, const REGION* prgnVisible);
// Ends a window DC made by WndMakeDCLocked; *phWnd gets its window and *prcTouched the bounds
// of what it could draw on (surface coordinates). FALSE for another DC.
bool WndFreeDC(HDC hdc, HWND* phWnd, RECT* prcTouched);
// A window whose class has CS_OWNDC gives up its own DC as it is freed (ended at the next
// release of a DC).
void WndDropOwnDCLocked(const WNDOBJ& w);
// The window a window DC draws on, or null.
HWND WndFromDC(HDC hdc);
// The top-level (or desktop) image, made on first use.
cairo_surface_t* WndSurfaceLocked(WNDOBJ& w);
POINT WndDCOriginLocked(const WNDOBJ& w, bool bWindowDC);
void WndEraseNow(HWND hWnd);

// HRGN access through GDI: copy an HRGN's region out, or set an HRGN to a region.
bool WndRegionFromHrgn(HRGN hrgn, REGION* pRgn);
bool WndSetHrgn(HRGN hrgn, const REGION& rgn);
