// vgx.h: the graphics library's window palette. Displays here are true-colour, so the palette
// holds no colours of its own: it records the window it was made for.
#pragma once

#include "platform/win/wintypes.h"

struct GIWINPALETTE {
    HWND hWnd;
};
// The palette for a window (the desktop for null); freed with giWinPaletteFree. Null only when
// memory runs out.
GIWINPALETTE* giWinPaletteCreate(HWND hWnd);
void giWinPaletteFree(GIWINPALETTE* pPalette);

// The graphics base of a view and the screen device (CGIBASE, CGIWINDISPLAY, giBase*).
#include "platform/maker/vgx/gidevice.h"
