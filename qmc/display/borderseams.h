// borderseams.h: the stand-in the page areas call: a one-line text item.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPPAGE;

// SEAM: draws a one-line text item of a display record into the rectangle; records its call with
// y. The footnote separator (pRecord null) is drawn for real (DspDrawNoteSeparator); a record's
// caption text waits for the page-level captions.
void DspDrawTextItem(DRAWCTX* pCtx, const void* pRecord, DSPPAGE* pPage, LONG x, LONG y, LONG width,
                     LONG height);
