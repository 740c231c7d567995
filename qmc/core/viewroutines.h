// viewroutines.h: small view and command routines of the application core: scrolling a
// rectangle into view and the case-conversion commands.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;
class CQMToken;

// How VwScrollRectIntoView places the rectangle vertically.
enum : int {
    kVwScrollAuto = 0,     // as little as brings it in: centred when taller than the view
    kVwScrollTop = 1,
    kVwScrollBottom = 2,
    kVwScrollCentre = 3,
};

// The distances (document units) that bring the rectangle (x, y, cx, cy) into the view whose
// origin is (lLeftPos, lTopPos) and size (lVisibleWidth, lVisibleHeight). A move up never
// goes past the document's top. An unknown mode moves nothing vertically.
void VwScrollDelta(const VIEWSTATE& view, LONG x, LONG y, LONG cx, LONG cy, int nMode, LONG* pdx, LONG* pdy);
// Scrolls the view by VwScrollDelta's distances; nothing when both are 0.
void VwScrollRectIntoView(VIEWSTATE* pView, LONG x, LONG y, LONG cx, LONG cy, int nMode);
