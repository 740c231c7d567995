// viewpos.h: conversions between pixels and document units over a view record's scales, the
// left origin, the device origin of the current view and the packing of a window point into
// position cells.
#pragma once

#include "platform/win/wintypes.h"
#include "display/dspstate.h"

struct TOKENPARAM;
struct VIEWSTATE;

// Pixels in document units: pixels x the scale in use (no rounding).
[[nodiscard]] LONG VwPixelsToDocX(const VIEWSTATE* pView, LONG lPixels);
[[nodiscard]] LONG VwPixelsToDocY(const VIEWSTATE* pView, LONG lPixels);
// n horizontal pixels of the view in document units: n x the horizontal scale in use, so that
// the zoom and the display pitch count (VwPixelsToDocX). The one-argument form takes the
// engine's current view; without one, n stands as it is (one unit a pixel).
[[nodiscard]] LONG VwMulViewUnit(const VIEWSTATE* pView, LONG n);
[[nodiscard]] LONG VwMulViewUnit(LONG n);
// Signed pixels in document units with the full horizontal scale: pixels x the scale in use x
// the signed factor.
[[nodiscard]] LONG VwPixelsToDocXSigned(const VIEWSTATE* pView, LONG lPixels);
// Document units in pixels, rounding half up: (units + scale / 2) / scale.
[[nodiscard]] DWORD VwDocToPixelsX(const VIEWSTATE* pView, DWORD dwUnits);
[[nodiscard]] DWORD VwDocToPixelsY(const VIEWSTATE* pView, DWORD dwUnits);
// A vertical measure of the current view (g_dsp.pView) rounded to its pixels and back: the
// measure in whole pixels, rounding half up (VwDocToPixelsY), times the vertical scale
// (VwPixelsToDocY); a negative measure rounds as its size does. Without a current view the
// measure stands as it is (one unit a pixel).
[[nodiscard]] LONG VwRoundToPixels(LONG lDoc);
// A signed 16-bit pixel x through the full ratio: (pixels x scale / numerator) x multiplier.
[[nodiscard]] LONG VwPixelsToDocXFull(const VIEWSTATE* pView, SHORT nPixels);
// In page view a document narrower than the window stands half the spare width from the left
// (a positive margin); otherwise the origin is minus the horizontal scroll position.
[[nodiscard]] LONG VwGetLeftOrigin(const VIEWSTATE* pView);
// The device origin of a view for drawing (g_vw.ptDevOrigin, ...Px): origin + page offset -
// scroll across, origin + page offset - pane origin down.
void VwComputeDeviceOrigin(const VIEWSTATE* pView);
// A packed window point of the current view (x pixels in the low word, signed y pixels in the
// high word) in document units into two integer cells: x through the full ratio less the left
// origin; y the pane origin plus y x the vertical unit, for a negative y the pane origin less
// |y| x unit, at least 0. FALSE, with the cells untouched, without a current view.
BOOL VwPositionToParams(TOKENPARAM* pCells, DWORD dwPacked);
// A window point of the current view (pixels, signed 16-bit) in document units, as
// VwPositionToParams reads it: x through the full ratio less the left origin, y from the pane
// origin. Without a current view the point comes back as it is.
[[nodiscard]] POINT VwViewToDoc(POINT pt);
// Scrolls the view through its slot 3 so that the document rectangle (left, top, width, height)
// shows: placement 1 puts its top at the window's top, 2 its bottom at the window's bottom, 3 its
// middle in the middle; 0 chooses 1 for a rectangle above the window, 2 for one below it and
// nothing for one inside it. Only the vertical position moves here.
void VwScrollIntoView(VIEWSTATE* pView, LONG left, LONG top, LONG width, LONG height, UINT uPlacement);
// A document rectangle of the drawing view turned by its page angle and placed at its device
// origin, in pixels (signed, rounded to the nearest pixel).
[[nodiscard]] RECT VwRotateRect(LONG x, LONG y, LONG cx, LONG cy);
