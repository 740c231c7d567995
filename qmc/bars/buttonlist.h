// buttonlist.h: the application bar's button list as far as its drawing goes: a button's frame
// by its state flags, and the hover that redraws the buttons it moves between.
#pragma once

#include "frame/draw3d.h"
#include "platform/win/wintypes.h"

#include <vector>

inline constexpr UINT_PTR kBarHoverTimer = 8;
inline constexpr UINT kBarHoverMs = 200;

struct BARBUTTON {
    RECT rc;                     // in the bar window's client coordinates
    WORD wFlags;                 // its look when no hover frame is on it (kFrm3D* bits)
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
