// rowcells.cpp: the cell walker's row number and the handing of a table cell on a page to the
// window layer's cell segment drawing, in pieces below a row of narrower cells.
#include "display/lines/rowcells.h"

#include "display/lines/cellborders.h"
#include "display/lines/cellsides.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/lines/cellsegment.h"

#include <algorithm>

namespace {

inline constexpr BYTE kRcSpanMask = 0x7F;       // DSPCELL::columnSpan
inline constexpr UINT kRcLeft = 0x01;           // position flags and mask bits
inline constexpr UINT kRcRight = 0x02;
inline constexpr UINT kRcInnerTop = 0x04;

// One piece handed on, with its own drawing record.
void RcDrawPiece(DRAWCTX* pCtx, const DSPCELL& rCell, UINT p, UINT s, POINT tl, POINT br)
{
    CELLSEGDRAW rec{};
    rec.borders = rCell.borders;
    rec.sides = BYTE(p);
    rec.sides2 = BYTE(p);
    VwDrawCellSegment(pCtx, &rec, s, &tl, &br);
}

}  // namespace

LONG DspCellWalkRow(DRAWCTX* pCtx)
{
    if (pCtx->lists == nullptr)
        return 0;
    const DWORD iTable = pCtx->state.word[kLsTable];
    const DWORD iRow = pCtx->state.word[kLsRow];
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, iTable);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, pCtx->state.word[kLsCell]);
    if (!table || !cell)
        return 0;
    LONG nRow = LONG(iRow) - LONG(table->firstRow);
    const DSPPAGE* pPage = pCtx->pageRec;
    if (pPage != nullptr && pPage->startState.word[kLsTable] == iTable) {
        // The page began inside the table: its rows count from the page's first, after the
        // header rows the page repeats.
        nRow = LONG(iRow) - LONG(pPage->startState.word[kLsRow]);
        if ((pPage->pageFlags2 & kDp2RepeatHeader) != 0 && table->rowLink != -1)
            nRow += LONG(table->headerCount) + 1;
    }
    if (cell->rowsAbove != 0 && (cell->cellFlags & kDceContinued) == 0)
        nRow -= cell->rowsAbove;
    return nRow;
}

void DspDrawRowCells(DRAWCTX* pCtx, UINT p, UINT s, POINT* pTopLeft, POINT* pBottomRight)
{
    if (pCtx->lists == nullptr)
        return;
    const DWORD iRow = pCtx->state.word[kLsRow];
    const DWORD iCell = pCtx->state.word[kLsCell];
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    if (!table || !row || !cell)
        return;
    const UINT uFirst = cell->firstColumn;
    const UINT uEnd = uFirst + (cell->columnSpan & kRcSpanMask);
    const auto above = iRow > table->firstRow
        ? DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow - 1) : std::nullopt;
    if (uEnd - uFirst <= 1 || (s & kRcInnerTop) == 0 || !above) {
        RcDrawPiece(pCtx, *cell, p, s, *pTopLeft, *pBottomRight);
    } else {
        // Below a row of narrower cells each piece takes the inner top line of one cell above, so
        // the line breaks where theirs do.
        const WORD wDiv = pCtx->unitDivisor != 0 ? pCtx->unitDivisor : 1;
        const LONG dxRows = (LONG(above->offset) - LONG(row->offset)) / wDiv;
        LONG xLeft = pTopLeft->x;
        UINT uPieceFlags = kRcLeft;   // the left flags go with the first piece
        for (UINT uColumn = uFirst; uColumn < uEnd;) {
            LONG xRight = pBottomRight->x;
            UINT uNext = uEnd;
            if (const auto iAbove = DspRowCellCovering(pCtx, *above, uColumn)) {
                const auto up = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, *iAbove);
                if (up) {
                    const LONG xUp = LONG(up->left) + up->width + dxRows;
                    uNext = std::max<UINT>(uColumn + 1, UINT(up->firstColumn) + (up->columnSpan & kRcSpanMask));
                    if (xUp > xLeft && xUp < xRight)
                        xRight = xUp;
                    else
                        uNext = uEnd;
                }
            }
            // The piece over the cell's last column ends at its own right edge, wherever the cell
            // above ends, so no stretch of the cell is left out.
            const bool bLast = uNext >= uEnd;
            if (bLast)
                xRight = pBottomRight->x;
            const UINT uKeep = ~(bLast ? 0u : kRcRight) & ~(uPieceFlags & kRcLeft ? 0u : kRcLeft);
            RcDrawPiece(pCtx, *cell, p & uKeep, s & uKeep, POINT{xLeft, pTopLeft->y}, POINT{xRight, pBottomRight->y});
            uPieceFlags = 0;
            xLeft = xRight;
            uColumn = uNext;
        }
    }
    // The slots hold the current row and cell again.
    (void)DspSlotRecord(&pCtx->slots[kSlotRow], &pCtx->lists->list[kDspListRows], iRow);
    (void)DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], iCell);
}
