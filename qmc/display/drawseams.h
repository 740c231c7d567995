// drawseams.h: display routines the page drawer calls that later display work builds.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;
struct DSPPAGE;

// SEAM: draws the outline marker of line iLine again at its level with the state bits
// (kDmOutlineMask values); records its call with the state. The margin decorations will draw it.
void DspDrawOutlineMarker(DRAWCTX* pCtx, DWORD iLine, BYTE bLevel, BYTE bState);

struct DRAWREQ;
// SEAM: places a table cell's line in its cell (the text position and the cell's limits);
// records its call with lineIndex. The table rows work will build it.
void DspSetupCellLine(DRAWCTX* pCtx, DSPLINE* pLine);
// SEAM: fits the top of a line that ends a column segment to its column (a higher column top
// raises it, a lower one leaves an erased gap); records its call with lineIndex. The line set-up
// will build it.
void DspApplyColumnShift(DRAWCTX* pCtx, DSPLINE* pLine);
// SEAM: draws the table row the context's line ends; records its call with lineIndex and answers
// g_dspTableRowAnswer (0 to 3). The table rows work will draw it.
int DspDrawTableRow(DRAWCTX* pCtx);
extern int g_dspTableRowAnswer;
// SEAM: draws the column decorations of the column set the context's line closes; records it.
void DspDrawColumnDecor(DRAWCTX* pCtx);
// SEAM: the page's header, note and footer areas; each records its call. The page areas work
// will draw them through the sub-document area drawer.
void DspDrawTopAreas(DRAWCTX* pCtx);
void DspDrawNoteAreas(DRAWCTX* pCtx);
void DspDrawBottomAreas(DRAWCTX* pCtx);
// SEAM: draws the areas around the page body and the page shadow of width wShadow; records it.
void DspDrawPageSurround(DRAWCTX* pCtx, WORD wShadow);
// SEAM: draws the selection highlight over what was drawn; records it. The selection work will
// invert the selected text.
void DspHighlightSelection(DRAWCTX* pCtx, DRAWREQ* pReq);
