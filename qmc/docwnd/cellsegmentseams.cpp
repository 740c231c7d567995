// cellsegmentseams.cpp: stand-in of the window layer's cell segment drawing.
#include "docwnd/cellsegmentseams.h"

#include "display/lines/cellsides.h"
#include "engine/seamlog.h"

// Logs each cell segment in one static list, shared by reference, then hands it to
// DspDrawCellSides.
std::vector<VWCELLSEGCALL>& VwCellSegmentCalls()
{
    static std::vector<VWCELLSEGCALL> s_calls;
    return s_calls;
}

// SEAM: see cellsegmentseams.h.
void VwDrawCellSegment(DRAWCTX* pCtx, CELLSEGDRAW* pRec, UINT uSides, POINT* pTopLeft, POINT* pBottomRight)
{
    EngSeamRecord("VwDrawCellSegment", LONG(uSides));
    // Recorded before the drawing call, which gets the corner pointers themselves and could move
    // the points.
    VwCellSegmentCalls().push_back({BYTE(uSides), pRec->sides, pRec->borders, *pTopLeft, *pBottomRight});
    (void)DspDrawCellSides(uSides, pTopLeft, pBottomRight, pRec, pCtx);
    // Cleared only now, since DspDrawCellSides is handed the record.
    for (WORD& w : pRec->values)
        w = 0;
}
