// cellneighbours.cpp: the neighbours of a table cell on a page, and the row below formatted first
// when it is not laid out yet.
#include "display/lines/cellneighbours.h"

#include "boxes/linestylewidth.h"
#include "display/driver/drawctx.h"
#include "display/lines/cellborders.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "engine/engstate.h"
#include "engine/readers.h"
#include "engine/stepping.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// Bit 7 is not part of the span and has to be masked off before the span is added to firstColumn:
// a columnSpan of 0x82 covers 2 columns.
inline constexpr BYTE kCnSpanMask = 0x7F;       // DSPCELL::columnSpan

// The slots hold the context's current row and cell again.
void CnRestoreSlots(DRAWCTX* pCtx)
{
    (void)DspSlotRecord(&pCtx->slots[kSlotRow], &pCtx->lists->list[kDspListRows], pCtx->state.word[kLsRow]);
    (void)DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], pCtx->state.word[kLsCell]);
}

// Whether row iRow belongs to table iTable: its first cell says so.
bool CnRowInTable(DRAWCTX* pCtx, const DSPROW& rRow, DWORD iTable)
{
    // This moves the cell slot to the row's first cell, so callers must restore the slots
    // afterwards. A first cell that cannot be reached counts as not in the table.
    const auto first = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, rRow.firstCell);
    return first && first->table == iTable;
}

// The cell of row iRow covering column uColumn, or kDspNoRecord.
DWORD CnCellInRow(DRAWCTX* pCtx, DWORD iRow, UINT uColumn)
{
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow);
    // Rows of different tables share one list, so the row next to the current one can belong to
    // another table; its cells must not pass for neighbours.
    if (!row || !CnRowInTable(pCtx, *row, pCtx->state.word[kLsTable]))
        return kDspNoRecord;
    const auto iCell = DspRowCellCovering(pCtx, *row, uColumn);
    return iCell ? *iCell : kDspNoRecord;
}

// Common exit of DspCellAbove and DspCellBelow once they may have moved the slots. Callers pass
// iFound as an argument, so the search has finished before the slots are put back.
BOOL CnAnswer(DRAWCTX* pCtx, DWORD iFound, DWORD* piCell)
{
    CnRestoreSlots(pCtx);
    *piCell = iFound;
    return iFound != kDspNoRecord;
}

}  // namespace

// TRUE means that at least one line record was added. Formatting may move list records, so callers
// keep indices or copies across this call, not record pointers.
BOOL DspFormatNextLine(DRAWCTX* pCtx)
{
    // Only the main text's lists grow as the formatter goes on.
    if (pCtx->subDoc != 0 || pCtx->lists == nullptr || pCtx->lists != g_dsp.pDspLists)
        return FALSE;
    const DWORD cLines = pCtx->lists->list[kDspListLines].cRecords;
    // The offset has to be read before the formatter runs, because the reader is reopened at it
    // afterwards.
    const DWORD dwAt = EngReaderOffset(&pCtx->reader);
    const int nEnd = EngForwardToLineEnd();
    (void)EngReaderReopen(&pCtx->reader, LONG(dwAt));
    // A step that laid out no line cannot lay out more: the walk ends there.
    return nEnd != kEngLineEndAtTextEnd && pCtx->lists->list[kDspListLines].cRecords > cLines;
}

// With bMask 0 the next row of the table is taken; otherwise rows are skipped until one has a bit
// of the mask set. *pfFormatted tells that formatting was tried, even if it brought no row. The
// slots are left moved, so the caller restores them.
DWORD DspNextRowWith(DRAWCTX* pCtx, DWORD iRow, BYTE bMask, BOOL* pfFormatted)
{
    *pfFormatted = FALSE;
    if (pCtx->lists == nullptr)
        return kDspNoRecord;
    DAMLIST* pRows = &pCtx->lists->list[kDspListRows];
    const DWORD iTable = pCtx->state.word[kLsTable];
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, iTable);
    // With firstRow 10 and rowNumber 3, index 13 is refused before any formatting. While the
    // copied rowNumber is 0, the walk ends at a row of another table or when the formatter can add
    // nothing more.
    for (DWORD i = iRow + 1;; ++i) {
        // A table whose end is laid out has its row count: no row beyond it is the table's.
        if (table && table->rowNumber != 0 && i >= table->firstRow + table->rowNumber)
            return kDspNoRecord;
        // The row below may not be laid out yet: the formatter goes on a line at a time, and the
        // reader the line drawer holds is opened again where it stood.
        while (i >= pRows->cRecords) {
            *pfFormatted = TRUE;
            // The count is tested again because DspFormatNextLine also answers FALSE at the end of
            // the text, when that last step may still have laid out the wanted row.
            if (DspFormatNextLine(pCtx) == FALSE && i >= pRows->cRecords)
                return kDspNoRecord;
        }
        const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, i);
        if (!row || !CnRowInTable(pCtx, *row, iTable))
            return kDspNoRecord;
        if (bMask == 0 || (row->rowFlags & bMask) != 0)
            return i;
    }
}

// The search starts from the context's current row, not from a row stored in pSegment, so pSegment
// has to be a cell of that row.
BOOL DspCellAbove(DRAWCTX* pCtx, const DSPCELL* pSegment, UINT /*uMode*/, DWORD* piCell)
{
    *piCell = kDspNoRecord;
    if (pCtx->lists == nullptr || pSegment == nullptr)
        return FALSE;
    const DWORD iRow = pCtx->state.word[kLsRow];
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    // The test also keeps iRow - 1 from wrapping round when the current row is row 0.
    if (!table || iRow <= table->firstRow)
        return CnAnswer(pCtx, kDspNoRecord, piCell);
    return CnAnswer(pCtx, CnCellInRow(pCtx, iRow - 1, pSegment->firstColumn), piCell);
}

BOOL DspCellBelow(DRAWCTX* pCtx, const DSPCELL* pSegment, UINT /*uMode*/, DWORD* piCell)
{
    *piCell = kDspNoRecord;
    if (pCtx->lists == nullptr || pSegment == nullptr)
        return FALSE;
    const UINT uColumn = pSegment->firstColumn;   // copied: formatting may move the list
    BOOL fFormatted = FALSE;
    const DWORD iBelow = DspNextRowWith(pCtx, pCtx->state.word[kLsRow], 0, &fFormatted);
    if (iBelow == kDspNoRecord)
        return CnAnswer(pCtx, kDspNoRecord, piCell);
    // The match is by covering, not by equal start: for column 2, a cell below with firstColumn 1
    // and span 3 is found, since it covers columns 1 to 3.
    return CnAnswer(pCtx, CnCellInRow(pCtx, iBelow, uColumn), piCell);
}

DWORD DspCellPrevious(DRAWCTX* pCtx, DWORD iCell)
{
    if (pCtx->lists == nullptr)
        return kDspNoRecord;
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, pCtx->state.word[kLsRow]);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    DWORD iFound = kDspNoRecord;
    // Cells of a row lie one after another in the list, so the previous cell is iCell - 1; the
    // bound on firstCell keeps the answer from slipping into the row before.
    if (row && cell && cell->firstColumn != 0 && iCell > row->firstCell)
        iFound = iCell - 1;
    CnRestoreSlots(pCtx);
    return iFound;
}

DWORD DspCellNext(DRAWCTX* pCtx, DWORD iCell)
{
    if (pCtx->lists == nullptr)
        return kDspNoRecord;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, pCtx->state.word[kLsRow]);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    DWORD iFound = kDspNoRecord;
    // In a table of 4 columns, a cell at column 2 with span 2 ends at 4 and has no next cell. The
    // second bound stops at the row's last cell even if its cells do not reach the last column.
    if (table && row && cell && UINT(cell->firstColumn) + (cell->columnSpan & kCnSpanMask) < table->columnCount &&
        iCell + 1 < row->firstCell + row->cellCount)
        iFound = iCell + 1;
    CnRestoreSlots(pCtx);
    return iFound;
}

// Follows a cell spanning several rows one row up or down. The result is a copy in the caller's
// *pOut, which stays untouched when the answer is null.
const DSPCELL* DspCellSegmentLink(DRAWCTX* pCtx, const DSPCELL* pSegment, UINT uKind, DSPCELL* pOut)
{
    if (pCtx->lists == nullptr || pSegment == nullptr)
        return nullptr;
    DWORD iLinked = kDspNoRecord;
    if (uKind == kDspLinkBack && pSegment->rowsAbove != 0)
        (void)DspCellAbove(pCtx, pSegment, 0, &iLinked);
    else if (uKind == kDspLinkForward && pSegment->rowSpan > 1)
        (void)DspCellBelow(pCtx, pSegment, 0, &iLinked);
    if (iLinked == kDspNoRecord)
        return nullptr;
    const auto linked = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iLinked);
    CnRestoreSlots(pCtx);
    if (!linked)
        return nullptr;
    *pOut = *linked;
    return pOut;
}

namespace {

// The same bit as kCbRowContinuedAbove.
inline constexpr BYTE kCnRowContinued = 0x04;   // DSPROW::rowFlags: goes on from an earlier part

DWORD CnPreviousOf(DRAWCTX* pCtx, DWORD iCell, const DSPCELL& /*rCell*/)
{
    return DspCellPrevious(pCtx, iCell);
}

// Gives DspCellAbove the signature a finder needs. iCell is unused because the row comes from the
// context.
DWORD CnAboveOf(DRAWCTX* pCtx, DWORD /*iCell*/, const DSPCELL& rCell)
{
    DWORD i = kDspNoRecord;
    (void)DspCellAbove(pCtx, &rCell, 0, &i);
    return i;
}

// The width of one side of a border block's cell, without the mask tests.
void CnSideWidth(DRAWCTX* pCtx, const DSPTABLE& rTable, const DSPCELL& rCell, DWORD iCell, BYTE bSide,
                 const DSPCELLFINDER& rFinder, WORD* pwWidth, WORD* pwOffset)
{
    *pwWidth = *pwOffset = 0;
    const CELLBORDERS* pBlock = rCell.borders;
    if (pBlock != nullptr && (pBlock->sides & bSide) != 0) {
        // A side the cell sets itself wins over the edge and neighbour tests below; its *pwOffset
        // stays 0.
        const WORD wNumber = DspBlockSideStyle(*pBlock, bSide);
        *pwWidth = DspCellStyleWidth(rTable, wNumber);
        return;
    }
    const UINT uEnd = UINT(rCell.firstColumn) + (rCell.columnSpan & kCnSpanMask);
    // On these table edges an unset side gets width 0 instead of the default line.
    const bool bEdge = (bSide == 0x01 && rCell.firstColumn == 0) || (bSide == 0x02 && uEnd == rTable.columnCount) ||
                       (bSide == 0x04 && pCtx->state.word[kLsRow] <= rTable.firstRow);
    if (bEdge)
        return;
    // Only a left or top side asks its neighbour, and only as the finder's own side. If the
    // neighbour sets the facing side, the width stays 0 here and the line is counted as the
    // neighbour's.
    if (bSide == rFinder.own && (bSide == 0x01 || bSide == 0x04)) {
        const DWORD iNeighbour = rFinder.first(pCtx, iCell, rCell);
        if (iNeighbour != kDspNoRecord) {
            const auto n = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iNeighbour);
            if (n && n->borders != nullptr && (n->borders->sides & rFinder.opposite) != 0)
                return;
        }
    }
    (void)BoxLineStyleWidth(rTable.defaultStyle, pwWidth, pwOffset);
}

}  // namespace

// The horizontal finder pairs a cell with the one before it, left side against right; the vertical
// one pairs it with the cell above, top against bottom.
const DSPCELLFINDER kDspHorizontalFinder{CnPreviousOf, CnPreviousOf, 0x01, 0x04, 0x02, 0x08};
const DSPCELLFINDER kDspVerticalFinder{CnAboveOf, CnPreviousOf, 0x04, 0x01, 0x08, 0x02};

void DspCellSideWidth(DRAWCTX* pCtx, const DSPCELLWALKER& rWalker, const DSPCELLFINDER& rFinder, UINT uMask,
                      DWORD iCell, BYTE bSide, WORD* pwWidth, WORD* pwOffset)
{
    *pwWidth = *pwOffset = 0;
    // Both masks must contain the side; otherwise the widths are 0 and the slots have not been
    // moved.
    if (pCtx->lists == nullptr || (rWalker.sideMask & bSide) == 0 || (uMask & bSide) == 0)
        return;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    if (table && cell)
        CnSideWidth(pCtx, *table, *cell, iCell, bSide, rFinder, pwWidth, pwOffset);
    CnRestoreSlots(pCtx);
}

// Width of the line between a cell and its previous or upper neighbour: the cell's own width when
// there is no neighbour, 0 when the two cannot share a line, else the wider of both sides.
WORD DspSharedSideWidth(DRAWCTX* pCtx, const DSPCELLWALKER& rWalker, const DSPCELLFINDER& rFinder, DWORD iCell)
{
    if (pCtx->lists == nullptr)
        return 0;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    if (!table || !cell)
        return 0;
    WORD wOwn = 0, wOffset = 0;
    DspCellSideWidth(pCtx, rWalker, rFinder, kCbsAllSides, iCell, rFinder.own, &wOwn, &wOffset);
    const DWORD iNeighbour = rFinder.first(pCtx, iCell, *cell);
    WORD wResult = wOwn;
    if (iNeighbour != kDspNoRecord) {
        const auto n = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iNeighbour);
        // The two finders are told apart by their own side, since the next two tests make sense
        // only between rows.
        const bool bVertical = rFinder.own == kDspVerticalFinder.own;
        const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, pCtx->state.word[kLsRow]);
        const bool bOtherPart = bVertical && row && (row->rowFlags & kCnRowContinued) != 0;
        // A cell at column 2 under a merged cell that starts at column 1 shares no line with it
        // and gives 0.
        const bool bOtherColumn = bVertical && n && n->firstColumn != cell->firstColumn;
        // Masking with kCbsAllSides ignores the fill bit; all four sides have to be set, not just
        // one.
        const bool bBoxed = n && n->borders != nullptr && (n->borders->sides & kCbsAllSides) == kCbsAllSides;
        const bool bOwnFill = cell->borders != nullptr && (cell->borders->sides & kCbsFill) != 0;
        const bool bTheirFill = n && n->borders != nullptr && (n->borders->sides & kCbsFill) != 0;
        if (!n || bOtherPart || bOtherColumn || bBoxed || bOwnFill != bTheirFill) {
            wResult = 0;
        } else {
            WORD wTheirs = 0, wLast = 0;
            // The facing side is not the finder's own side, so this call does not look for a
            // further neighbour. It also skips the walker's mask.
            CnSideWidth(pCtx, *table, *n, iNeighbour, rFinder.opposite, rFinder, &wTheirs, &wLast);
            // If the neighbour sets its facing side at width 30 and this cell leaves its own
            // unset, wOwn is 0 and the result is 30.
            wResult = std::max(wOwn, wTheirs);
        }
    }
    CnRestoreSlots(pCtx);
    return wResult;
}
