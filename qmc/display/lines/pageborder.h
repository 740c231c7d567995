// pageborder.h: the page's border with its fill, over a rectangle or around the whole page.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPBORDERREF;

// Border reference iRef (list 17) through the context's border slot: null for kDspNoBorderRef
// (the same value as kDspNoObject), a record that cannot be reached, or a context without lists.
[[nodiscard]] const DSPBORDERREF* DspBorderRefAt(DRAWCTX* pCtx, DWORD iRef);

// Draws the page's border reference with its fill (RefDrawBorderBox, sides 15) over (x, y) to
// (x + width - 1, y + height - 1) within the page rectangle (0, 0, pageWidth, the view's page
// height). Nothing in view modes 0 and 1, in pass 2, while the page's borders are done (kDcBordersDrawn), and
// without a border reference: the page's (borderRef, through the context's border slot), or in a
// single-area drawing the area's border the context holds (areaBorder).
void DspDrawBorderRect(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height);
// Draws the page's border around the whole page when it has one: kDcBordersDrawn is cleared for
// the time of the call and set again afterwards.
void DspDrawPageBorder(DRAWCTX* pCtx);
