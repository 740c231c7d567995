// screenseams.h: slot 31, the page background of a rectangle (fillbackground.cpp), and the
// stand-in of slot 38, the area around the pages, whose body later display work builds.
#pragma once

#include "platform/win/wingdi.h"

struct DRAWCTX;

// Slot 31 on screen (fillbackground.cpp): erases the page-relative rectangle to the page
// background. With a context drawing an area (kind neither 0 nor 7) while a box or page picture
// is valid, the boxes behind the area are drawn first (BoxDrawBehindArea: painted when it says
// so). With the window's background image (outside printing, device states 0, 2 and 14) the image
// is tiled over it and, with a context, the pending invalid rectangle widened and a valid box
// picture's boxes drawn again; nothing more. Otherwise, with a context and not yet painted: an
// invalid box picture loses its repaint bits; its kDspRepaintBorder with a line area and a border
// paints the paper and the border fill over the line; a matched page picture not on hold is
// copied (SRCCOPY). Unpainted, the rectangle gets the paper (WHITENESS for a windowless view or,
// without the paper-colour setting, outside view mode 0; else the paper brush). Then the box
// picture's repaint bits draw the line's fills and borders, its column border, its cell
// rectangle's borders and the cell's diagonals again. Answers 0.
int DspScreenFillBackground(DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height);
// SEAM: slot 38, the area around the pages and the page edge; records its call. The page areas
// work will paint it.
int DspScreenDrawPageFrame(LONG width, LONG height, LONG shadow, UINT pageKind);
