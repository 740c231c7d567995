// lineseams.h: what the line drawer calls of later display work: the page areas' erasing,
// repainting and guidelines, and the margin decorations of a line.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// SEAM: erases the context's line area to the page background; records its call with the
// index of the line the line drawer stands on (runFirst). The page areas work will erase it
// (fills, pictures, borders).
void DspEraseLineArea(DRAWCTX* pCtx);
// SEAM: repaints the fills and borders the context's line lies in; records its call with the
// line's top and answers 0 (nothing drawn by a box picture). The page areas work will draw them.
int DspRepaintLineDecor(DRAWCTX* pCtx);
// SEAM: draws the guidelines crossing the context's line rectangle; records its call with the
// line's extraFlags. The page areas work will draw them.
void DspDrawGuidelines(DRAWCTX* pCtx, WORD wExtraFlags);
struct DSPBOX;
// SEAM: draws box pBox of the context's line through the box renderer's cached picture and
// writes the extent drawn into *plLeft and *plRight; records its call with the box's x. The
// stand-in gives the box's own rectangle (x to x + width). The boxes work will render it.
void DspBoxDrawCached(DRAWCTX* pCtx, DSPBOX* pBox, LONG* plLeft, LONG* plRight);
