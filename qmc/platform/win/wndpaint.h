// wndpaint.h: the window system's side of device contexts (shared by the painting files of
// this directory): making and freeing window DCs, and HRGN access.
#pragma once

#include "platform/win/wndobj.h"

// A DC for the window's client area (or whole window) that may touch rgnVisible (surface
// coordinates, null for the whole visible region). Null when no DC can be made.
HDC WndMakeDCLocked(WNDOBJ& w, bool bWindowDC, const REGION* prgnVisible);
// Ends a window DC made by WndMakeDCLocked; *phWnd gets its window and *prcTouched the bounds
// of what it could draw on (surface coordinates). FALSE for another DC.
bool WndFreeDC(HDC hdc, HWND* phWnd, RECT* prcTouched);
// The window a window DC draws on, or null.
HWND WndFromDC(HDC hdc);
// The top-level (or desktop) image, made on first use.
cairo_surface_t* WndSurfaceLocked(WNDOBJ& w);
POINT WndDCOriginLocked(const WNDOBJ& w, bool bWindowDC);
void WndEraseNow(HWND hWnd);

// HRGN access through GDI: copy an HRGN's region out, or set an HRGN to a region.
bool WndRegionFromHrgn(HRGN hrgn, REGION* pRgn);
bool WndSetHrgn(HRGN hrgn, const REGION& rgn);
