// scrollby.h: scrolling a view within its document, and a rectangle into view.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Scrolls pView by dx and dy document units through its scroll operation (slot 3), cut so that
// the view stays between the document's start and its end (a window larger than the document
// stays at 0). Answers TRUE when the view moved; FALSE for a null view or a step cut to
// nothing.
BOOL EngScrollViewBy(VIEWSTATE* pView, LONG dx, LONG dy);
// Cuts *pdx and *pdy so that the view scrolled by them stays between the document's start and
// its end, as EngScrollViewBy does.
void EngScrollClamp(const VIEWSTATE& view, LONG* pdx, LONG* pdy);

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
