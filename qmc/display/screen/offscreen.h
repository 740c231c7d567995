// offscreen.h: the screen slots that begin and end one display line, composing it in an
// off-screen DC and copying it to the window in one step when it fits.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// Drawing mode of slot 41 that composes in the alternate DC (outside view mode 0 only).
inline constexpr UINT kDspLineModeAlternate = 4;

// Slot 41: stores the line's rectangle in pendingLine and clears pendingInvert; when off-screen
// lines are on, the page is not turned, drawFlags 0x01 allows it and the line's pixel height
// (height + baseline offset) fits the line DC (the alternate DC in mode 4), swaps curDC with that
// DC, sets drawFlags 0x02 (and 0x04 in mode 4), puts the DC's window origin at the line's pixel
// top and the baseline offset counts as 0; then erases through slot 31 of the engine's current
// view with (ctx, x, y + offset, width, height - offset).
int DspScreenBeginLine(DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height, LONG baseline, UINT mode);
// Slot 42: a line composed off screen goes to the window at the same place, the part above the
// baseline with SRCPAINT and the rest with SRCCOPY, then pendingInvert is inverted and the DCs
// swapped back; without an off-screen line nothing is copied. pendingLine's size is cleared.
int DspScreenEndLine(DRAWCTX* ctx);
