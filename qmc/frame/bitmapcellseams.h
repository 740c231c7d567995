// bitmapcellseams.h: the copy of one cell of a bitmap strip that controls and bars draw with,
// until the frame's drawing primitives land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: copies the cx x cy cell at (xSrc, ySrc) of the bitmap to (x, y) of the device context;
// the frame's drawing primitive will leave the key colour's pixels transparent, grey the cell
// for a disabled item and invert it on request. The stand-in copies the cell opaquely and
// records its call with the source x. Answers the transfer's result.
BOOL FrmDrawBitmapCell(HDC hdc, int x, int y, HBITMAP hbm, int xSrc, int ySrc, int cx, int cy, COLORREF crKey,
                       BOOL fDisabled, BOOL fInvert);
