// marker.h: the small screen marker of a table cell's formula indicator, a filled triangle drawn
// straight on the window's DC of the current view.
#pragma once

#include "platform/win/wintypes.h"

// The small screen marker (the formula indicator of a table cell) drawn on the window's DC.
// Modes: 0 clears the state; 1 stores the document position (a, b) and marks it present; 2 marks
// the item narrow when its extent (b - a) is not positive or at most 15 units; 4 moves the stored
// position 10 units up (a non-zero) or left (b non-zero); 3 draws, when a position is stored and
// the item is narrow, the triangle (x - 7, y), (x, y), (x, y - 7) in window pixels, filled in
// crColour with no outline, and clears the state. Any other mode does nothing.
enum : int {
    kBoxMarkerClear = 0,
    kBoxMarkerPlace = 1,
    kBoxMarkerExtent = 2,
    kBoxMarkerDraw = 3,
    kBoxMarkerShift = 4,
};
struct BOXMARKER {
    bool fPresent = false;
    bool fNarrow = false;
    bool fUp = false;
    bool fLeft = false;
    POINT pos{};               // document units
};
extern BOXMARKER g_boxMarker;
// The document position goes to window pixels through the current view's screen device; nothing
// is drawn without a DC or a view.
void BoxMarkerTriangle(HDC hdc, int nMode, LONG a, LONG b, COLORREF crColour);

// Kinds of DspDrawIndicator.
inline constexpr UINT kBoxIndicatorMark = 1;   // the formula indicator at a cell's corner
inline constexpr UINT kBoxIndicatorEdge = 4;   // one of its edges (uEdge 0x08 horizontal, 0x02 vertical)
// The formula indicator of a table cell on the current view's window: an edge of the table's
// border at the cell's bottom (uEdge 0x08) or right (0x02) moves the indicator that follows off
// it; the indicator (kBoxIndicatorMark) is the marker triangle at the corner (x, y), drawn in
// the system's highlight colour.
void DspDrawIndicator(UINT uKind, LONG x, LONG y, UINT uEdge);
