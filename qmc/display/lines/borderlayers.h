// borderlayers.h: the border layers of a page: a walk over the page's lines for one layer at a
// time: 1 the text borders of bordered paragraphs, 2 the table cells, 3 the column decorations.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DRAWREQ;

// The layers of DspDrawBorderLayers.
enum : UINT {
    kDspLayerTextBorders = 1,
    kDspLayerTableCells = 2,
    kDspLayerColumnDecor = 3,
};

// Runs layer uLayer over the lines of page iPage from the context's lineIndex and state, with
// kDcBordersDrawn cleared (the border routines draw only then) and set again at the end. A line
// of another page only advances the state (VwLineStateAdvance). A placed table line (kDlTableLine
// with kDlRowPlacement) stores its placement (the row's placement plus its rowPosBase) in
// LINESTATE word 8 and takes words 1 and 0 from it. Layer 1 opens a text border at a line with a
// bordered paragraph when none is open or the line opens one (kDxBorderFirst): its top is the
// line's top plus pageOriginY (a cell's first line or a row line with spacing moved to its row,
// DspTableLineRect), down by the column set border's top width for kDxInsideBorder, up by the
// overhang, down by spaceAbove at an opening line; and closes it at a line that ends it
// (kDxBorderLast or kDxBorderBroken), drawn with DspDrawTextBorder down to that line's bottom
// (less spaceBelow for kDxBorderLast). Layer 2 hands each table line to the table layer; layer 3
// draws the column decorations (DspDrawColumnDecor) at a line closing a decorated column set
// (kDlColumnSegmentLast with kDxColSetDecorated). The walk ends after the request's lastLine in a
// line-range redraw (kDrawRequestedOnly or kDrawOneLine), at the end of a text area with
// kDrawStopAtAreaEnd, or at the page's last line; an open table drawing is closed. Afterwards
// lineIndex and the state are the request's firstLine and firstState (kDrawFromFirstLine) or the
// page's firstLine and startState. Nothing but the flags without the page or its lists.
void DspDrawBorderLayers(DRAWCTX* pCtx, DRAWREQ* pReq, DWORD iPage, UINT uLayer);
