// borderseams.h: stand-ins the cell frames and the page areas call: a cell frame's sides and a
// one-line text item.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPPAGE;

// SEAM: draws the sides uSides of a cell frame (the outer or the cell's own) through the
// graphics interface with the frame's drawing record kind; records (kind << 8) | sides.
void DspDrawFrameSides(DRAWCTX* pCtx, BYTE bKind, const RECT& rc, UINT uSides);
// SEAM: draws a one-line text item of a display record (the footnote separator: pRecord null)
// into the rectangle; records its call with y.
void DspDrawTextItem(DRAWCTX* pCtx, const void* pRecord, DSPPAGE* pPage, LONG x, LONG y, LONG width,
                     LONG height);
