// cellsegmentseams.h: the window layer's drawing of one table cell segment, until it is built.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct CELLSEGDRAW;
struct DRAWCTX;

// One call of the stand-in, as the tests read it.
struct VWCELLSEGCALL {
    BYTE sides;                 // the call's side bits
    BYTE recordSides;           // the drawing record's side bits
    const void* borders;        // the drawing record's border block
    POINT topLeft;
    POINT bottomRight;
};
std::vector<VWCELLSEGCALL>& VwCellSegmentCalls();

// SEAM: draws one piece of a table cell: its indicator, guidelines, borders (through the page
// display's border routine) and guides, line by line down to the bottom. The stand-in records
// its call (EngSeamRecord with the side bits, and VwCellSegmentCalls), hands the piece to the
// border routine (DspDrawCellSides) and clears the record's four values, as the full routine does
// after each drawing.
void VwDrawCellSegment(DRAWCTX* pCtx, CELLSEGDRAW* pRec, UINT uSides, POINT* pTopLeft, POINT* pBottomRight);
