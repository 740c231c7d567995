// cellborders.cpp: the drawn width of each side of a table cell on a page: the table's outer
// widths, the flags of the rows that decide them, and the table's default line.
#include "display/lines/cellborders.h"

#include "boxes/lines/linestyle.h"
#include "boxes/linestylewidth.h"
#include "display/driver/drawctx.h"
#include "display/lines/cellneighbours.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "format/breaks/rowplace.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

inline constexpr BYTE kCbRowSides = 0x0F;
inline constexpr BYTE kCbPlaceReplacesRow = 0x01;   // DSPROWPOS::placeFlags
inline constexpr BYTE kCbSpanMask = 0x7F;           // DSPCELL::columnSpan

WORD CbLess(WORD w, WORD wTaken)
{
    return w > wTaken ? WORD(w - wTaken) : 0;
}

WORD CbPlus(WORD w, WORD wAdded)
{
    return WORD(std::min<DWORD>(DWORD(w) + wAdded, 0xFFFF));
}

// The widths a cell's border block adds, side by side (left, right, top, bottom): a side it sets
// its style's; a side it leaves to its neighbour nothing when the neighbour sets the opposite
// side or the side lies on the table's edge, else, on the right and the bottom, the default line.
// A block with a fill of its own adds nothing for the sides it does not set.
void CbInnerWidths(DRAWCTX* pCtx, const DSPTABLE& rTable, const DSPCELL& rCell, DWORD iCell, BYTE bRowFlags,
                   WORD wDefault, WORD* pwTop, WORD* pwLeft, WORD* pwBottom, WORD* pwRight)
{
    const CELLBORDERS block = *rCell.borders;
    const bool bFirstColumn = rCell.firstColumn == 0;
    const bool bLastColumn = UINT(rCell.firstColumn) + (rCell.columnSpan & kCbSpanMask) == rTable.columnCount;
    const bool bFirstRow = pCtx->state.word[kLsRow] <= rTable.firstRow;
    struct SIDE {
        BYTE side;
        WORD* pw;
        bool edge;
    };
    const SIDE sides[4] = {
        {kCbsLeft, pwLeft, bFirstColumn},
        {kCbsRight, pwRight, bLastColumn},
        {kCbsTop, pwTop, bFirstRow || (bRowFlags & kCbRowTableTop) != 0},
        {kCbsBottom, pwBottom, (bRowFlags & kCbRowTableBottom) != 0},
    };
    for (const SIDE& s : sides) {
        if ((block.sides & s.side) != 0) {
            *s.pw = CbPlus(*s.pw, DspCellStyleWidth(rTable, DspBlockSideStyle(block, s.side)));
            continue;
        }
        if ((block.sides & kCbsFill) != 0 || s.edge)
            continue;
        const DWORD iNeighbour = DspCellNeighbour(pCtx, iCell, rCell, s.side);
        bool bTaken = false;
        if (iNeighbour != kDspNoRecord) {
            const auto n = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iNeighbour);
            bTaken = n && n->borders != nullptr && (n->borders->sides & DspOppositeSide(s.side)) != 0;
        }
        if (!bTaken && (s.side == kCbsRight || s.side == kCbsBottom))
            *s.pw = CbPlus(*s.pw, wDefault);
    }
    (void)DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], pCtx->state.word[kLsCell]);
}

}  // namespace

// The neighbour across side bSide of cell iCell (kDspNoRecord when none): the previous and next
// cell of the row, the cells above and below covering its first column.
DWORD DspCellNeighbour(DRAWCTX* pCtx, DWORD iCell, const DSPCELL& rCell, BYTE bSide)
{
    DWORD iFound = kDspNoRecord;
    switch (bSide) {
    case kCbsLeft: return DspCellPrevious(pCtx, iCell);
    case kCbsRight: return DspCellNext(pCtx, iCell);
    case kCbsTop: (void)DspCellAbove(pCtx, &rCell, 0, &iFound); return iFound;
    default: (void)DspCellBelow(pCtx, &rCell, 0, &iFound); return iFound;
    }
}

BYTE DspOppositeSide(BYTE bSide)
{
    return bSide == kCbsLeft ? kCbsRight : bSide == kCbsRight ? kCbsLeft : bSide == kCbsTop ? kCbsBottom : kCbsTop;
}

void* DspTableStyleFor(const WORD* pTableSides, const BORDERSETTINGS* pSettings, WORD wNumber)
{
    if (wNumber == 0 || pTableSides == nullptr || pSettings == nullptr)
        return nullptr;
    for (UINT i = 0; i < 4; ++i)
        if (pTableSides[i] == wNumber && pSettings->styles[i] != nullptr)
            return pSettings->styles[i];
    return nullptr;
}

BOOL DspRowCellAt(DRAWCTX* pCtx, DWORD* piCell, DWORD iEnd, UINT iColumn, UINT /*uMode*/)
{
    if (pCtx->lists == nullptr) {
        *piCell = iEnd;
        return FALSE;
    }
    for (; *piCell < iEnd; ++*piCell) {
        const auto* pCell = static_cast<const DSPCELL*>(
            DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], *piCell));
        if (pCell == nullptr)
            break;
        const UINT uFirst = pCell->firstColumn;
        if (iColumn >= uFirst && iColumn < uFirst + (pCell->columnSpan & kCbSpanMask))
            return TRUE;
    }
    *piCell = iEnd;
    return FALSE;
}

std::optional<DWORD> DspRowCellCovering(DRAWCTX* pCtx, const DSPROW& rRow, UINT iColumn)
{
    DWORD iCell = rRow.firstCell;
    if (DspRowCellAt(pCtx, &iCell, rRow.firstCell + rRow.cellCount, iColumn, 0) == FALSE)
        return std::nullopt;
    return iCell;
}

BYTE DspCellRowFlags(DRAWCTX* pCtx, DWORD* piMeasured)
{
    const DWORD iRow = pCtx->state.word[kLsRow];
    const DWORD iCell = pCtx->state.word[kLsCell];
    *piMeasured = iCell;
    if (pCtx->lists == nullptr)
        return 0;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    if (!table || !row || !cell)
        return 0;
    BYTE bFlags = row->rowFlags & kCbRowSides;

    // A kept row is drawn a placement at a time: the placement says whether the row goes on below
    // (its extent is not the row's) or came from above (it is not the row's first placement).
    if ((row->rowFlags & kDrwKept) != 0) {
        const DWORD iPos = pCtx->state.word[kLsRowPos];
        const auto pos = DspSlotCopy<DSPROWPOS>(pCtx, kSlotRowPos, kDspListRowPos, iPos);
        if (pos && (pos->placeFlags & kCbPlaceReplacesRow) == 0)
            bFlags = BYTE((bFlags | kCbRowCutBelow) & ~kCbRowTableBottom);
        if (pos && iPos != row->placement)
            bFlags = BYTE((bFlags | kCbRowContinuedAbove) & ~kCbRowTableTop);
        return bFlags;
    }

    const BYTE bBelow = kCbRowTableBottom | kCbRowCutBelow;
    if (cell->rowSpan > 1 && (bFlags & bBelow) == 0) {
        // The rows the cell covers below decide its bottom: the first that ends the table part or
        // goes on to the next page ends the walk, as does a cell there that spans no further.
        for (UINT k = 1; k < cell->rowSpan; ++k) {
            const auto next = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow + k);
            if (!next)
                break;
            const auto iCovering = DspRowCellCovering(pCtx, *next, cell->firstColumn);
            if (!iCovering)
                break;
            bFlags |= next->rowFlags & bBelow;
            if ((next->rowFlags & bBelow) != 0)
                break;
            const auto covering = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, *iCovering);
            if (!covering || covering->rowSpan < 2)
                break;
        }
    }
    if (cell->rowsAbove != 0) {
        // A cell reaching into rows above is measured as the cell of the row where it begins on
        // this page (the first one above flagged as going on from earlier).
        for (DWORD iUp = iRow; iUp > table->firstRow;) {
            --iUp;
            const auto up = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iUp);
            if (!up)
                break;
            if ((up->rowFlags & kCbRowContinuedAbove) == 0)
                continue;
            bFlags |= up->rowFlags & (kCbRowTableTop | kCbRowContinuedAbove);
            if (const auto iCovering = DspRowCellCovering(pCtx, *up, cell->firstColumn))
                *piMeasured = *iCovering;
            break;
        }
    }
    // The slots hold the current row and cell again.
    (void)DspSlotRecord(&pCtx->slots[kSlotRow], &pCtx->lists->list[kDspListRows], iRow);
    (void)DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], iCell);
    return bFlags;
}

void DspCellBorderWidths(DRAWCTX* pCtx, WORD* pwTop, WORD* pwLeft, WORD* pwBottom, WORD* pwRight)
{
    *pwTop = *pwLeft = *pwBottom = *pwRight = 0;
    if (pCtx->lists == nullptr)
        return;
    DWORD iMeasured = 0;
    const BYTE bRowFlags = DspCellRowFlags(pCtx, &iMeasured);
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, pCtx->state.word[kLsRow]);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iMeasured);
    (void)DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], pCtx->state.word[kLsCell]);
    if (!table || !row || !cell)
        return;
    const bool bFirstColumn = cell->firstColumn == 0;
    const bool bLastColumn = UINT(cell->firstColumn) + (cell->columnSpan & kCbSpanMask) == table->columnCount;

    // The table's outer border on the sides the cell shares with the table; the outer adjustment
    // takes its spacing off the side it applies to.
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(table->borders);
    const BORDERDEF* pDef = pSettings != nullptr ? pSettings->definition : nullptr;
    if (pDef != nullptr) {
        if (bFirstColumn)
            *pwLeft = CbPlus(*pwLeft, pSettings->outerLeft);
        if (bLastColumn)
            *pwRight = CbPlus(*pwRight, pSettings->outerRight);
        if ((bRowFlags & kCbRowTableBottom) != 0)
            *pwBottom = CbPlus(*pwBottom, pSettings->outerBottom);
        if ((bRowFlags & kCbRowTableTop) != 0)
            *pwTop = CbPlus(*pwTop, pSettings->outerTop);
        const WORD wSpacing = (pDef->flags & kBorderDefSecondSpacing) != 0 ? pDef->spacing2 : pDef->spacing;
        if ((pDef->placementKind == 1 || pDef->placementKind == 2) && bFirstColumn)
            *pwLeft = CbLess(*pwLeft, wSpacing);
        if ((pDef->placementKind == 3 || pDef->placementKind == 4) && bLastColumn)
            *pwRight = CbLess(*pwRight, wSpacing);
    }

    WORD wDefault = 0, wLastLine = 0;
    (void)BoxLineStyleWidth(table->defaultStyle, &wDefault, &wLastLine);
    if (cell->borders != nullptr) {
        CbInnerWidths(pCtx, *table, *cell, iMeasured, bRowFlags, wDefault, pwTop, pwLeft, pwBottom, pwRight);
        return;
    }
    if (*pwLeft == 0)
        *pwLeft = wDefault;
    if (*pwTop == 0)
        *pwTop = wDefault;
    if ((bRowFlags & kCbRowCutBelow) != 0 || cell->rowSpan <= 1)
        *pwBottom = CbPlus(*pwBottom, wDefault);
    if (bLastColumn)
        *pwRight = CbPlus(*pwRight, wDefault);
}

WORD DspBlockSideStyle(const CELLBORDERS& rBlock, BYTE bSide)
{
    switch (bSide) {
    case kCbsLeft: return rBlock.styleLeft;
    case kCbsRight: return rBlock.styleRight;
    case kCbsTop: return rBlock.styleTop;
    case kCbsBottom: return rBlock.styleBottom;
    default: return 0;
    }
}

WORD DspCellStyleWidth(const DSPTABLE& rTable, WORD wNumber)
{
    if (wNumber == 0)
        return 0;
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(rTable.borders);
    WORD wWidth = 0, wLast = 0;
    if (void* pStyle = DspTableStyleFor(pSettings != nullptr ? pSettings->sideNumbers : nullptr, pSettings, wNumber)) {
        (void)BoxLineStyleWidth(pStyle, &wWidth, &wLast);
        return wWidth;
    }
    LINESTYLEREC* pLoaded = BoxLoadLineStyle(wNumber);
    if (pLoaded == nullptr)
        return 0;
    (void)BoxLineStyleWidth(pLoaded, &wWidth, &wLast);
    BoxFreeLineStyle(pLoaded);
    return wWidth;
}

UINT DspCellCornerJoins(DRAWCTX* pCtx, UINT uSides, DSPJOINREC* pJoin)
{
    *pJoin = DSPJOINREC{};
    if (pCtx->lists == nullptr)
        return 0;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    if (!table)
        return 0;
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(table->borders);
    // Side bits to the table's style order: left, top, bottom, right.
    const auto styleOf = [pSettings](UINT uSide) -> const void* {
        if (pSettings == nullptr)
            return nullptr;
        return pSettings->styles[uSide == 0x01 ? 0 : uSide == 0x04 ? 1 : uSide == 0x08 ? 2 : 3];
    };
    // Each corner: the side and the side that crosses it, in corner-bit order.
    static constexpr std::pair<UINT, UINT> kCorners[8] = {
        {0x04, 0x01}, {0x04, 0x02}, {0x01, 0x04}, {0x01, 0x08},
        {0x02, 0x04}, {0x02, 0x08}, {0x08, 0x01}, {0x08, 0x02},
    };
    for (UINT i = 0; i < 8; ++i) {
        const auto [uSide, uCrossing] = kCorners[i];
        if ((uSides & uSide) == 0 || (uSides & uCrossing) == 0)
            continue;
        pJoin->corners |= BYTE(1u << i);
        (void)BoxLineStyleWidth(styleOf(uCrossing), &pJoin->crossWidth[i], &pJoin->crossOffset[i]);
    }
    return pJoin->corners;
}

void DspFreeJoinStyles(DSPJOINREC* pJoin, UINT uFlags)
{
    for (UINT i = 0; i < 4; ++i) {
        if ((uFlags & (1u << i)) == 0 || pJoin->styles[i] == nullptr)
            continue;
        BoxFreeLineStyle(pJoin->styles[i]);
        pJoin->styles[i] = nullptr;
    }
    for (UINT i = 0; i < 2; ++i) {
        if ((uFlags & (0x10u << i)) == 0)
            continue;
        std::free(pJoin->buffers[i]);
        pJoin->buffers[i] = nullptr;
    }
}
