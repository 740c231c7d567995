// tablerow.h: table rows during page drawing: the row drawn at its last line (erased, filled and
// framed cell by cell, in bands), a cell's borders handed to the cell drawing, and the cell
// rectangle a box picture keeps.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct DRAWCTX;
struct DSPLINE;
struct DSPROW;

// Answers of DspDrawTableRow.
enum : int {
    kDspRowNothing = 0,        // nothing more to draw
    kDspRowRedrawPage = 1,     // a spanning cell's geometry changed: the page's lines again
    kDspRowRedrawCells = 2,    // the marked cells' text again (reformat mode)
    kDspRowRedrawTurned = 3,   // the marked cells' text again, with kDcBordersDrawn meanwhile
};

// Draws the table row the context's line ends (see tablerow.cpp) and answers kDspRow*. With
// bCut the context's line is the last of its row on its page and the row goes on over the page
// end: the row's part on that page is drawn, every cell of the row framed down to the cut.
int DspDrawTableRow(DRAWCTX* pCtx, bool bCut = false);

// A band of a selected cell that DspDrawTableRow erased: the cell's lines, drawn again over it
// after the row, would take an inversion made before them, so it waits for them. The cell's
// records by index (iTable of list 8, iCell of list 10), the band (the view's measure) and how far
// its bottom lies above the row's foot.
struct DSPCELLINVERT {
    DWORD iTable = 0, iCell = 0;
    LONG x = 0, y = 0, cx = 0, cy = 0, lBelow = 0;
    WORD wDiv = 1;
};
// The bands the last DspDrawTableRow left to be inverted, handed over (the list is emptied).
[[nodiscard]] std::vector<DSPCELLINVERT> DspTakeErasedSelection();
// Inverts the bands handed over, once the marked cells' lines are drawn again.
void DspInvertErasedSelection(DRAWCTX* pCtx, const std::vector<DSPCELLINVERT>& bands);

// The part of a row that is not kept and runs over a page end on page iPage, in the current
// view's measure with the page's origin added (*plTop, *plBottom): the top of its first line and
// the bottom of its deepest line on the page, and below that on the row's last page the row's
// own bottom. *pbCutBelow tells whether the row goes on to a later page. False for a kept row or
// one whose lines stand on one page; the outputs are then left as they are.
bool DspRowPagePart(DRAWCTX* pCtx, const DSPROW& row, DWORD iPage, LONG* plTop, LONG* plBottom,
                    bool* pbCutBelow = nullptr);
// Whether the line pLine of the context's current cell is the first (bFirst) or the last of that
// cell's lines on its page.
bool DspCellPartEnd(DRAWCTX* pCtx, const DSPLINE& line, bool bFirst);
// Stores a cell's drawing rectangle and the four flag words DspDrawCellBorders takes with it
// (kind, side, line and draw flags) in the eight words at pwRecord, for the box picture to hand
// back to DspDrawCellBorders when it asks for the cell borders again (kDspRepaintCell).
void DspSetCellRect(WORD* pwRecord, WORD x, WORD y, WORD width, WORD height, WORD k, WORD a, WORD b,
                    WORD d);
// Works out the extent, inner-line mask and position flags of the current cell's rectangle and
// hands them to the cell drawing (DspDrawRowCells); kind flags k, side flags a, line flags b,
// draw flags d as the table rows, the line repaint and the box picture's replay give them.
// Nothing while kDcBordersDrawn is set. The cell's kDceTopPiece and kDceBottomPiece are cleared
// after it is drawn.
void DspDrawCellBorders(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height, WORD k, WORD a, WORD b,
                        WORD d);

// No column-position entry: the cell has no part in the placement, or a record is missing.
inline constexpr DWORD kDspNoCellPos = 0xFFFFFFFF;
// The list-23 entry (DSPCELLPOS) of cell iCell of a kept row in placement iPlacement (list 24):
// the placement's first entry, advanced over the entries of the row's cells before iCell as their
// list-22 records count them, plus the placements of iCell before iPlacement. kDspNoCellPos when
// iCell is not one of the row's cells from its first on, a record cannot be read, or the cell has
// no part in the placement.
[[nodiscard]] DWORD DspKeptCellPosIndex(DRAWCTX* pCtx, const DSPROW& row, DWORD iPlacement, DWORD iCell);
