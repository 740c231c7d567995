// cellneighbours.h: the neighbours of a table cell on a page: the previous and next cell of its
// row and the cells above and below it covering a column, the row below formatted first when it
// is not laid out yet.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPCELL;

// No row or cell: what the finders answer when there is none.
inline constexpr DWORD kDspNoRecord = 0xFFFFFFFF;

// Formats one more line of the main text (EngForwardToLineEnd), the context's code reader opened
// again where it stood. FALSE, with nothing formatted, when the context draws a sub-document or
// lists other than the engine's current ones (g_eng.pDspLists); FALSE too when formatting reached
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
