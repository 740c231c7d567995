// seams_d56.h: the page-number text of a page that the page areas draw into a reserved space,
// and the one-line text items (the footnote separator), until they land beside the line drawer.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPPAGE;

// SEAM: draws the page number text of pPage, erasing its place first when fErase is set; records
// its call with fErase.
void DspDrawPageNumberText(DRAWCTX* pCtx, DSPPAGE* pPage, BOOL fErase);
// SEAM: draws a one-line text item of a display record (the footnote separator: pRecord null)
// into the rectangle; records its call with y.
void DspDrawTextItem(DRAWCTX* pCtx, const void* pRecord, DSPPAGE* pPage, LONG x, LONG y, LONG width,
                     LONG height);
