// buttonlist.h: the application bar's button list as far as its drawing goes: a button's frame
// by its state flags, and the hover that redraws the buttons it moves between.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// Bits of a button's state flags (BARBUTTON::wFlags).
enum : WORD {
    kBarBtnSunken = 0x0002,      // sunken edges
    kBarBtnLatched = 0x0004,     // latched: halftone face, sunken; gets no hover frame
    kBarBtnChecked = 0x0008,     // halftone face
    kBarBtnSolid = 0x0010,       // a solid face even when latched or checked
    kBarBtnPushed = 0x0020,      // pushed look: edges over the face, sunken
    kBarBtnOutside = 0x0040,     // with kBarBtnPushed: the pointer left the button, edges stay raised
    kBarBtnHover = 0x1000,       // edges only: the hover frame
    kBarBtnUnhover = 0x2000,     // no face: the edges painted over in the face colour
    kBarBtnEdgesFilled = 0x8000, // edges drawn with the face fill
};
inline constexpr UINT_PTR kBarHoverTimer = 8;
inline constexpr UINT kBarHoverMs = 200;

// Draws a button's frame at (x, y), cx by cy pixels, in the button colours: the face (a
// halftone of highlight and face for a latched or checked button without kBarBtnSolid, else
// solid) unless the flags ask for edges only, then the edges: bottom and right in shadow (in
// highlight when sunken), top and left in highlight (in shadow when sunken); a hover frame
// removed paints its edges in the face colour. A latched button gets no hover frame at all.
void BarDrawButtonFrame(HDC hdc, WORD wFlags, int x, int y, int cx, int cy);

struct BARBUTTON {
    RECT rc;                     // in the bar window's client coordinates
    WORD wFlags;                 // its look when no hover frame is on it
};
// The buttons of a bar window and the one the pointer rests on.
struct BARBUTTONLIST {
    HWND hBar = nullptr;
    std::vector<BARBUTTON> buttons;
    int iHover = -1;             // the hovered button, -1 none
    BOOL fTimer = FALSE;         // the hover timer runs
};
// The pointer moved onto button iButton (-1: onto none): when that is another button, the
// previous one is drawn without its hover frame and the new one with it, and timer 8 of the
// bar window runs (200 ms) while a button is hovered and is stopped when none is. An index
// outside the list counts as none.
void BarButtonListHover(BARBUTTONLIST& list, int iButton);
