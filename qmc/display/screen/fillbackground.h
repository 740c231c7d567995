// fillbackground.h: the screen's slot 31, the page background of a rectangle, and slot 38, the
// area around a page with its edge and shadow (pageframe.cpp).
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
// Slot 38 on screen, once a page is drawn, with the page's width and height (the shadow
// included) in document units from the page origin: in the page view the window's width beside
// the page and the gap below it take the button-shadow colour (COLOR_BTNSHADOW), the page gets
// a one-pixel black edge, and its shadow strips along the right and the bottom (each as deep
// as the shadow, starting one shadow in) are drawn in the dark shadow colour
// (COLOR_3DDKSHADOW); in the draft and web views the area beside and below the page takes the
// view background brush (APPDISPLAYMETRICS::hbrWindow, else the window colour). The window's
// width is its client width, or the view's visible width for a view without a window. Nothing
// without a bound DC or while the frame shows facing pages. Answers 0.
int DspScreenDrawPageFrame(LONG width, LONG height, LONG shadow, UINT pageKind);
