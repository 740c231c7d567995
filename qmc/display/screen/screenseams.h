// screenseams.h: screen slots whose bodies later display work builds: the page background of a
// rectangle and the area around the pages.
#pragma once

#include "platform/win/wingdi.h"

struct DRAWCTX;

// SEAM: slot 31, erases a rectangle to the page background; records its call and fills the
// turned rectangle with the paper brush. The page areas work will paint the background image,
// the page-border fill and what a box picture must repaint.
int DspScreenFillBackground(DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height);
// SEAM: slot 38, the area around the pages and the page edge; records its call. The page areas
// work will paint it.
int DspScreenDrawPageFrame(LONG width, LONG height, LONG shadow, UINT pageKind);
