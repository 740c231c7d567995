// cellborders.h: the drawn width of each side of a table cell on a page, the table's loaded line
// styles by number, and the walk along a row to the cell that covers a column.
#pragma once

#include "display/driver/drawctx.h"
#include "display/lines/listwalk.h"
#include "platform/win/wintypes.h"

struct LINESTYLEREC;

#include <optional>

struct BORDERSETTINGS;
struct CELLBORDERS;
struct DSPROW;
struct DSPTABLE;

// A copy of record iRecord of list iList, reached through the context's slot iSlot; nullopt when
// the record cannot be reached. Walks over other rows move the slots on, so the table drawing
// keeps copies, never pointers, across them.
template <class T>
std::optional<T> DspSlotCopy(DRAWCTX* pCtx, int iSlot, int iList, DWORD iRecord)
{
    const void* p = DspSlotRecord(&pCtx->slots[iSlot], &pCtx->lists->list[iList], iRecord);
    if (p == nullptr)
        return std::nullopt;
    return *static_cast<const T*>(p);
}

// Bits of a row's flags as the cell borders read them (DSPROW::rowFlags, low four bits).
enum : BYTE {
    kCbRowTableTop = 0x01,      // the row is the top of its table part: the outer top applies
    kCbRowTableBottom = 0x02,   // the row is the bottom of its table part: the outer bottom
    kCbRowContinuedAbove = 0x04,// the row goes on from an earlier page or placement
    kCbRowCutBelow = 0x08,      // the row goes on below: its cells close with their bottom line
};

// The table's loaded line style for style number wNumber: styles[i] of pSettings where the side
// number pTableSides[i] (left, top, bottom, right) equals it. Null for number 0, for a number that
// matches no side, and when the table has no settings or no style loaded for that side.
[[nodiscard]] void* DspTableStyleFor(const WORD* pTableSides, const BORDERSETTINGS* pSettings, WORD wNumber);

// The neighbour across side bSide (kCbsLeft, ...) of cell iCell, rCell its record: the previous
// and next cell of the context's row, the cells above and below covering its first column;
// kDspNoRecord when there is none.
[[nodiscard]] DWORD DspCellNeighbour(DRAWCTX* pCtx, DWORD iCell, const DSPCELL& rCell, BYTE bSide);
// The side facing bSide: right for left, bottom for top and so on.
[[nodiscard]] BYTE DspOppositeSide(BYTE bSide);

// The line-style number a cell's border block gives side bSide (kCbsLeft, kCbsRight, kCbsTop,
// kCbsBottom); 0 for any other value.
[[nodiscard]] WORD DspBlockSideStyle(const CELLBORDERS& rBlock, BYTE bSide);
// The drawn width (BoxLineStyleWidth) of line style wNumber in rTable: its loaded style for that
// number (DspTableStyleFor), else the style loaded and freed again; 0 for number 0 and for a style
// that cannot be loaded.
[[nodiscard]] WORD DspCellStyleWidth(const DSPTABLE& rTable, WORD wNumber);

// From cell *piCell up to iEnd (exclusive) of the context's cells, the first whose columns
// (firstColumn and the low seven bits of columnSpan) cover column iColumn: its index into
// *piCell and TRUE; FALSE with *piCell at iEnd when none does or a cell cannot be reached.
// uMode is the caller's; the walk is the same for every mode.
BOOL DspRowCellAt(DRAWCTX* pCtx, DWORD* piCell, DWORD iEnd, UINT iColumn, UINT uMode);
// The index of the cell of rRow that covers column iColumn; nullopt when none does.
[[nodiscard]] std::optional<DWORD> DspRowCellCovering(DRAWCTX* pCtx, const DSPROW& rRow, UINT iColumn);

// The drawn width of each side of the context's current cell (table, row and cell of LINESTATE
// words 2, 4 and 3): the table's outer widths on the sides the cell shares with the table (less
// the outer adjustment's spacing, never below 0); for a cell without a border block the table's
// default line on its left and top, on its bottom when the row is cut below or the cell spans no
// further rows, and on its right in the last column; for a cell with one, the sides it sets add
// their style's width, and of the sides it leaves (unless it carries a fill) the right and the
// bottom take the default line when no neighbour sets the side and it is not on the table's
// edge. All 0 when a record is missing. The context's slots hold the current row and cell again
// afterwards; finding the cell below may format the rows below first (DspNextRowWith).
void DspCellBorderWidths(DRAWCTX* pCtx, WORD* pwTop, WORD* pwLeft, WORD* pwBottom, WORD* pwRight);

// The row flags that decide a cell's outer sides: the row's own, or for a kept row those its
// current placement (LINESTATE word 8) gives, or with those of the rows a spanning cell covers
// below (0x0A) and of the first row above it flagged 0x04 (0x05). *piMeasured gets the cell whose
// sides are measured: the current one, or that row's cell for a cell reaching into rows above.
[[nodiscard]] BYTE DspCellRowFlags(DRAWCTX* pCtx, DWORD* piMeasured);

// Which corners of a cell join two of its sides, and what crosses there: corner bits 0x01 to 0x80
// for top with left and right, left with top and bottom, right with top and bottom, bottom with
// left and right; for each, the drawn width and last line's width of the crossing side's table
// style when it has more than one line (else 0). styles and buffers are what a drawing loaded
// for the join; DspFreeJoinStyles frees them.
struct DSPJOINREC {
    BYTE corners;
    WORD crossWidth[8];
    WORD crossOffset[8];
    LINESTYLEREC* styles[4];      // flags 0x01, 0x02, 0x04, 0x08: line styles (BoxFreeLineStyle)
    void* buffers[2];       // flags 0x10, 0x20: heap buffers (std::free)
};
// Fills *pJoin for the sides in uSides of the context's current cell from the table's loaded side
// styles (BORDERSETTINGS, left, top, bottom, right) and answers its corner bits; 0 with *pJoin
// cleared when the table is missing.
UINT DspCellCornerJoins(DRAWCTX* pCtx, UINT uSides, DSPJOINREC* pJoin);
// Frees what *pJoin holds for the bits of uFlags (0x01 to 0x08 the four styles, 0x10 and 0x20 the
// two buffers) and clears those members.
void DspFreeJoinStyles(DSPJOINREC* pJoin, UINT uFlags);
