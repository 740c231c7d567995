// pagepieces.h: pieces of page drawing: the margin guide, the band between pages and the copy of
// a view's off-screen bitmap to the screen.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct VIEWSTATE;

// Draws the margin guide of the context's page through the current view's slot 36: one
// vertical stroke over the context's height at the smaller of the page's edge positions, or at
// the context's left when that lies less than two display units right of it. Nothing in the
// printer view, on a page without kDpTypingTest, with the guide switched off or with the
// narrow-margin display option.
void DspDrawMarginGuide(DRAWCTX* pCtx);

// Paints the band between pages of a page view: the button-shadow colour with a black line
// along its top and bottom edges. Nothing in other views.
void DspDrawPageGap(const VIEWSTATE* pView, HDC hdc, const RECT* prcBand);
// Copies the rectangle of the view's off-screen bitmap to the same place on hdc through a
// compatible device context; FALSE without a bitmap or when the copy fails.
BOOL DspBlitOffscreen(const VIEWSTATE* pView, HDC hdc, const RECT* prc);
