// shadowdraw.h: the shape of the shadow cursor, drawn by XOR so that a second drawing at the
// same place erases it.
#pragma once

#include "platform/win/wintypes.h"

// Shapes: 0 caret, 1 I-beam, 2 broken caret, 3 arrows, 4 dotted caret, 5 bottom arrow.
inline constexpr int kDspShadowShapes = 6;

// XORs the shape at (x, y) with the height cy in the colour (kept as its complement, so that
// XOR over white gives the colour) on the DC; answers the shape bits drawn (at least 0x01),
// 0 when nothing could be drawn.
BYTE DspShadowCursorDraw(HDC hdc, int x, int y, int cy, int nShape, COLORREF crXor);
