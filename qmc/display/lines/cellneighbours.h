// cellneighbours.h: the neighbours of a table cell on a page: the previous and next cell of its
// row and the cells above and below it covering a column, the row below formatted first when it
// is not laid out yet.
#pragma once

#include "platform/win/wintypes.h"
#include "display/dspstate.h"

struct DRAWCTX;
struct DSPCELL;

// No row or cell: what the finders answer when there is none.
inline constexpr DWORD kDspNoRecord = 0xFFFFFFFF;

// Formats one more line of the main text (EngForwardToLineEnd), the context's code reader opened
// again where it stood. FALSE, with nothing formatted, when the context draws a sub-document or
// lists other than the engine's current ones (g_dsp.pDspLists); FALSE too when formatting reached
// the end of the document or laid out no line.
BOOL DspFormatNextLine(DRAWCTX* pCtx);

// The first row after iRow of the same table (its first cell's table is the context's table,
// LINESTATE word 2) whose row flags have a bit of bMask (any row for 0). In the main text, while
// that row lies beyond the rows formatted so far, formats forward a line at a time
// (EngForwardToLineEnd), the context's code reader reopened where it stood; *pfFormatted says
// whether it did. kDspNoRecord when the table ends first, when formatting reaches the end of
// the document, or when a record cannot be reached.
[[nodiscard]] DWORD DspNextRowWith(DRAWCTX* pCtx, DWORD iRow, BYTE bMask, BOOL* pfFormatted);

// The cell of the row before (DspCellAbove) or after (DspCellBelow) the context's current row
// (LINESTATE word 4) that covers pSegment's first column, into *piCell: non-zero when found, 0
// with *piCell kDspNoRecord when the row is the table's first (or last), has no such cell, or a
// record cannot be reached. uMode is the caller's and changes nothing. The context's row and
// cell slots hold the current row and cell again afterwards.
BOOL DspCellAbove(DRAWCTX* pCtx, const DSPCELL* pSegment, UINT uMode, DWORD* piCell);
BOOL DspCellBelow(DRAWCTX* pCtx, const DSPCELL* pSegment, UINT uMode, DWORD* piCell);
// The cell before iCell in the context's current row (none in the first column), and the cell
// after it (none in the last column): its index, or kDspNoRecord.
[[nodiscard]] DWORD DspCellPrevious(DRAWCTX* pCtx, DWORD iCell);
[[nodiscard]] DWORD DspCellNext(DRAWCTX* pCtx, DWORD iCell);

// Link kinds of DspCellSegmentLink.
inline constexpr UINT kDspLinkBack = 0x400;
inline constexpr UINT kDspLinkForward = 0x800;
// The segment linked to pSegment: for kDspLinkBack, a cell reaching into rows above (rowsAbove
// not 0) links to the cell above covering its first column; for kDspLinkForward, a cell that
// spans further rows (rowSpan above 1) to the cell below. The linked record is copied into
// *pOut and pOut answered; null (and *pOut untouched) for any other kind or when there is none.
const DSPCELL* DspCellSegmentLink(DRAWCTX* pCtx, const DSPCELL* pSegment, UINT uKind, DSPCELL* pOut);

// The cell walker of a row being drawn: the current border block, the current column, the first
// and end column (first plus span) of the drawn span, the span's width and the side mask.
struct DSPCELLWALKER {
    const struct CELLBORDERS* borders;
    UINT column;
    UINT firstColumn;
    UINT endColumn;
    LONG spanWidth;
    UINT sideMask;
};

// A neighbour finder: its routine finding the neighbour across the side (cell index, cell record
// of the context's current row), the left-neighbour routine, and the side bytes: own side,
// crossing side, opposite side, crossing opposite side.
using DSPCELLFINDFN = DWORD (*)(DRAWCTX* pCtx, DWORD iCell, const DSPCELL& rCell);
struct DSPCELLFINDER {
    DSPCELLFINDFN first;
    DSPCELLFINDFN leftNeighbour;
    BYTE own, crossing, opposite, crossingOpposite;
};
// Horizontal sides: the previous cell and the left neighbour, sides 1, 4, 2, 8. Vertical sides:
// the cell above and the left neighbour, sides 4, 1, 8, 2.
extern const DSPCELLFINDER kDspHorizontalFinder;
extern const DSPCELLFINDER kDspVerticalFinder;

// The width (and the last line's width, *pwOffset) of side bSide of cell iCell (of the context's
// current row) as the walker draws it: 0 when the walker's side mask or uMask leaves the side
// out; the style of the side its border block sets; else 0 on the table's edge (the first or last
// column, the table's first row) or for a left or top side whose neighbour (through the finder)
// sets the opposite side; else the table's default line (the table of LINESTATE word 2).
void DspCellSideWidth(DRAWCTX* pCtx, const DSPCELLWALKER& rWalker, const DSPCELLFINDER& rFinder, UINT uMask,
                      DWORD iCell, BYTE bSide, WORD* pwWidth, WORD* pwOffset);
// The width of the side cell iCell shares with the neighbour the finder's first routine finds
// across its own side: the larger of the cell's side and the neighbour's opposite side (the cell's
// own side alone when there is no neighbour). 0 when the neighbour's row goes on from another
// table part on that side (row flag 0x04 for the vertical finder), when the vertical finder's
// neighbour stands in another column, when the neighbour's block sets all four sides, or when
// exactly one of the two blocks carries a fill. The context's slots hold the current row and cell
// again afterwards.
[[nodiscard]] WORD DspSharedSideWidth(DRAWCTX* pCtx, const DSPCELLWALKER& rWalker, const DSPCELLFINDER& rFinder,
                                      DWORD iCell);
