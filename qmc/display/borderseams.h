// borderseams.h: the stand-in the page areas call: a one-line text item.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPPAGE;

// SEAM: draws a one-line text item of a display record (the footnote separator: pRecord null)
// into the rectangle; records its call with y.
void DspDrawTextItem(DRAWCTX* pCtx, const void* pRecord, DSPPAGE* pPage, LONG x, LONG y, LONG width,
                     LONG height);
