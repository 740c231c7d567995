// lineseams.h: what the line drawer calls of later display work: a box drawn through the box
// renderer's cached picture.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

struct DSPBOX;
// SEAM: draws box pBox of the context's line through the box renderer's cached picture and
// writes the extent drawn into *plLeft and *plRight; records its call with the box's x. The
// stand-in gives the box's own rectangle (x to x + width). The boxes work will render it.
void DspBoxDrawCached(DRAWCTX* pCtx, DSPBOX* pBox, LONG* plLeft, LONG* plRight);
