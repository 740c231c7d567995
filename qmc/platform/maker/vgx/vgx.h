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

// SEAM: the graphics base of a view: the device it draws on and its transform stack; the
// graphics issues will give it its surfaces and drawing.
struct CGIBASE {
    LONG lExtentX, lExtentY;   // the device extent in pixels
    LONG lResX, lResY;         // dots per inch
    int nPushed;               // states pushed and not popped
    BOOL fSetUp;
};
// A new graphics base on the engine heap (zero-filled); null when memory is short.
[[nodiscard]] CGIBASE* giBaseCreate();
// Sets up the base for a device; FALSE for a null base.
BOOL giBaseSetup(CGIBASE* pBase, LONG lExtentX, LONG lExtentY, LONG lResX, LONG lResY);
// Pushes the base state (the device's own transform).
void giBasePushState(CGIBASE* pBase);
// Pops the transform pushed last; nothing when none is pushed.
void giBasePopTransform(CGIBASE* pBase);
void giBaseDelete(CGIBASE* pBase);
