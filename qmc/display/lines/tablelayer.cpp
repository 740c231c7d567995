// tablelayer.cpp: the table layer of a page's border layers: the table drawing opened per row,
// the position flags, inner-line mask and rectangle of each cell, and the rest of a placed row.
#include "display/lines/tablelayer.h"

#include "boxes/draw/devgrid.h"
#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/cellborders.h"
#include "display/lines/cellsides.h"
#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/lines/rowcells.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

#include <optional>

namespace {

inline constexpr BYTE kTlyRowTableBottom = 0x02;        // DSPROW::rowFlags
inline constexpr BYTE kTlyRowContinued = 0x04;
inline constexpr BYTE kTlyRowCutBelow = 0x08;
inline constexpr BYTE kTlyRowSkewLeft = 0x08;        // DSPROW::rowSkewFlags: the skewed side is the left
inline constexpr BYTE kTlySkewedCell = 0x40;         // DSPCELL::skewFlags
inline constexpr BYTE kTlySkewKinds = 0x18;
inline constexpr BYTE kTlyTableNoSkewSide = 0x20;    // DSPTABLE::skewFlags: skewed cells get no extra side
inline constexpr BYTE kTlySpanMask = 0x7F;
inline constexpr DWORD kTlyWholeScale = 0xFFFF0000;  // PushTransform: no scaling of its own

// Where a placed line's row stands: its placement's top and bottom (view measure plus
// pageOriginY), horizontal offset, flags and index.
struct TLYPLACE {
    LONG top, bottom;
    LONG offset;
    BYTE flags;
    DWORD index;
};

bool TlyPageView()
{
    return (DspCurrentViewMode() & 0x03) == kVwViewPage;
}

bool TlyPlacedLine(const DSPLINE* pLine)
{
    return pLine != nullptr && (pLine->kindFlags & (kDlTableLine | kDlRowPlacement)) == (kDlTableLine | kDlRowPlacement);
}

std::optional<TLYPLACE> TlyPlacement(DRAWCTX* pCtx, const DSPLINE* pLine, const DSPROW& rRow)
{
    if (!TlyPlacedLine(pLine))
        return std::nullopt;
    const DWORD iPos = rRow.placement + pLine->rowPosBase;
    const auto pos = DspSlotCopy<DSPROWPOS>(pCtx, kSlotRowPos, kDspListRowPos, iPos);
    if (!pos)
        return std::nullopt;
    const bool bPage = TlyPageView();
    return TLYPLACE{LONG(bPage ? pos->topPage : pos->topNormal) + pCtx->pageOriginY,
                   LONG(bPage ? pos->bottomPage : pos->bottomNormal) + pCtx->pageOriginY, LONG(pos->offset),
                   pos->placeFlags, iPos};
}

WORD TlyDivisor(const DRAWCTX& c)
{
    return c.unitDivisor != 0 ? c.unitDivisor : 1;
}

// Opens the table drawing of the row for the line.
void TlyOpen(DRAWCTX* pCtx, DSPTABLEDRAW* pDraw, const DSPROW& rRow, const std::optional<TLYPLACE>& place)
{
    DRAWCTX& c = *pCtx;
    const bool bPage = TlyPageView();
    LONG top = LONG(bPage ? rRow.topPage : rRow.topNormal) + c.pageOriginY;
    LONG bottom = top + (bPage ? rRow.heightPage : rRow.heightNormal);
    if (place) {
        top = place->top;
        bottom = place->bottom;
    }
    const LONG hOffset = place ? place->offset : LONG(rRow.offset);
    const auto first = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, rRow.firstCell);
    (void)DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]);
    const LONG left = (first ? LONG(first->left) : 0) - LONG(rRow.offset) + hOffset;
    const LONG right = LONG(rRow.rightEnd) - LONG(rRow.offset) + hOffset;
    RECT band{left, top, right, bottom};
    BoxTransformRectScreen(&band);
    const VIEWOPS* ops = g_dsp.pView->ops;
    ops->BeginGroup();
    ops->PushDrawState();
    ops->MoveOrigin(band.left, band.top);
    ops->PushTransform(0, 0, band.right - band.left, band.bottom - band.top, 0, 0, kTlyWholeScale, kTlyWholeScale);
    pDraw->open = true;
    pDraw->band = band;
}

// Draws the context's current cell (LINESTATE word 3) of the line's row with the position flags
// p and the inner-line mask s, as step 5 of the table layer says; bFirstOrSpaced: the line is the
// first of its cell or a row line with spacing.
void TlyDrawCell(DRAWCTX* pCtx, const DSPLINE* pLine, UINT p, UINT s, bool bFirstOrSpaced)
{
    DRAWCTX& c = *pCtx;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, c.state.word[kLsRow]);
    auto* pCell = static_cast<DSPCELL*>(DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]));
    if (!table || !row || pCell == nullptr)
        return;
    const bool bPage = TlyPageView();
    const WORD wDiv = TlyDivisor(c);
    LONG left = pCell->left;
    LONG right = left + pCell->width;
    LONG top = LONG(bPage ? row->topPage : row->topNormal) + c.pageOriginY;
    LONG bottom = top + (bPage ? row->heightPage : row->heightNormal);
    const auto place = TlyPlacement(pCtx, pLine, *row);
    const LONG hOffset = place ? place->offset : LONG(row->offset);
    BYTE bCellFlags = 0;
    if (place) {
        top = place->top;
        bottom = place->bottom;
        left += hOffset - row->offset;
        right += hOffset - row->offset;
        // A placement that is only part of the row draws neither the row's bottom nor its top.
        if ((place->flags & kDrpReplacesRow) == 0 && (row->rowFlags & kTlyRowCutBelow) == 0) {
            bCellFlags |= kDceBottomPiece;
            p &= ~kTlyBottom;
        }
        if (place->index != row->placement && (row->rowFlags & kTlyRowContinued) == 0) {
            bCellFlags |= kDceTopPiece;
            p &= ~kTlyTop;
        }
    }
    const bool bKept = (row->rowFlags & kDrwKept) != 0;
    if (pCell->firstColumn == 0) {
        p |= kTlyLeft;
        left = (bKept ? hOffset : LONG(row->offset)) / wDiv;
    }
    if (UINT(pCell->firstColumn) + (pCell->columnSpan & kTlySpanMask) == table->columnCount) {
        p |= kTlyRight;
        right = (bKept ? LONG(row->rightEnd) - row->offset + hOffset : LONG(row->rightEnd)) / wDiv;
    }
    if ((pCell->skewFlags & kTlySkewedCell) != 0 && (pCell->skewFlags & kTlySkewKinds) != 0 &&
        (table->skewFlags & kTlyTableNoSkewSide) == 0) {
        if (bFirstOrSpaced)
            p |= kTlyTop;
        else
            p |= (row->rowSkewFlags & kTlyRowSkewLeft) != 0 ? kTlyLeft : kTlyRight;
    }
    pCell->cellFlags |= bCellFlags;
    const CELLBORDERS* pBlock = pCell->borders;
    POINT tl{left, top}, br{right, bottom};
    DspDrawRowCells(pCtx, p, s, &tl, &br);
    // The walk over the row above may have moved the slot: the cell is reached again.
    pCell = static_cast<DSPCELL*>(DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]));
    if (pCell != nullptr)
        pCell->cellFlags &= BYTE(~(kDceTopPiece | kDceBottomPiece));
    if (pBlock != nullptr && pBlock->diagonals > kCbsDiagonalMin)
        DspDrawCellDiagonals(pCtx);
}

// The position flags a row starts its cells with.
UINT TlyRowFlags(const DSPTABLE& rTable, const DSPROW& rRow, DWORD iRow)
{
    UINT p = (rRow.rowFlags & kTlyRowTableBottom) != 0 ? UINT(kTlyBottom) : 0u;
    if (iRow == rTable.firstRow)
        p |= kTlyTop;
    return p;
}

}  // namespace

void DspDrawTableLayerLine(DRAWCTX* pCtx, DSPTABLEDRAW* pDraw, const DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || pLine == nullptr || g_dsp.pView == nullptr)
        return;
    const DWORD iRow = c.state.word[kLsRow];
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, c.state.word[kLsCell]);
    if (!table || !row || !cell)
        return;
    const bool bCellFirst = (pLine->kindFlags & kDlCellFirst) != 0;
    const bool bSpaced = (pLine->tableFlags & kDtCellFirstSpaced) != 0;
    if (!bCellFirst && cell->rowsAbove == 0 && !bSpaced && pDraw->metLine)
        return;
    const auto place = TlyPlacement(pCtx, pLine, *row);
    if (!pDraw->open)
        TlyOpen(pCtx, pDraw, *row, place);
    if (place && (pLine->tableFlags & kDtRowRest) != 0 && cell->firstColumn != 0)
        DspDrawRowRest(pCtx);

    // The inner top line is left out below earlier lines of the page, unless the cell goes on
    // from an earlier page in a row that does too; the bottom of a cell spanning rows waits for
    // its last row.
    UINT s = kTlyAllLines;
    const bool bContinuedCell = (cell->cellFlags & kDceContinued) != 0 && (row->rowFlags & kTlyRowContinued) != 0;
    if (!bCellFirst && !bSpaced && pDraw->metLine && !bContinuedCell)
        s = kTlyNoInnerTop;
    if (cell->rowSpan != 1 && (row->rowFlags & kTlyRowCutBelow) == 0)
        s &= ~kTlyBottom;
    TlyDrawCell(pCtx, pLine, TlyRowFlags(*table, *row, iRow), s, bCellFirst || bSpaced);

    if (pDraw->open && UINT(cell->firstColumn) + (cell->columnSpan & kTlySpanMask) == table->columnCount)
        DspCloseTableDrawing(pDraw);
}

void DspCloseTableDrawing(DSPTABLEDRAW* pDraw)
{
    if (!pDraw->open || g_dsp.pView == nullptr)
        return;
    const VIEWOPS* ops = g_dsp.pView->ops;
    const RECT& b = pDraw->band;
    ops->PopTransform();
    ops->PopDrawState();
    ops->EndGroup(b.left, b.top, b.right - b.left, b.bottom - b.top);
    pDraw->open = false;
}

void DspDrawRowRest(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || c.lineRec == nullptr)
        return;
    const DWORD iRow = c.state.word[kLsRow];
    const DWORD iLineCell = c.state.word[kLsCell];
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow);
    if (!table || !row)
        return;
    const bool bFirstOrSpaced = (c.lineRec->kindFlags & kDlCellFirst) != 0 || (c.lineRec->tableFlags & kDtCellFirstSpaced) != 0;
    for (DWORD iCell = row->firstCell; iCell < iLineCell; ++iCell) {
        c.state.word[kLsCell] = iCell;
        TlyDrawCell(pCtx, c.lineRec, TlyRowFlags(*table, *row, iRow), kTlyAllLines, bFirstOrSpaced);
    }
    c.state.word[kLsCell] = iLineCell;
    (void)DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], iLineCell);
}
