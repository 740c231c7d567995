// dlgsupport.cpp: the table dialogs' readings of the table.
#include "tables/ui/dlgsupport.h"

#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/fmtcmds.h"
#include "tables/stylecapture.h"
#include "tables/tablemodel.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <vector>

namespace {

// The table's position kind that places it at its own position.
constexpr BYTE kDsAlignAbsolute = 4;
constexpr BYTE kDsFixedWidth = 0x01;

}  // namespace

// Works out the usable width first, then takes off what the other columns need. Nothing keeps the
// result from going negative when those columns are wider than the room.
LONG TblColumnWidthRoom(int nMode)
{
    // The count serves as an index limit for columnDefs and as a divisor, so it is held to the
    // array's size and 0 is turned away.
    const int cColumns = std::clamp(g_fmt.cTableColumns, 0, int(kFmtTableMaxColumns));
    if (!TblInTable() || cColumns == 0)
        return 0;
    const LONG lLeft = g_fmtTbl.tableAlign == kDsAlignAbsolute ? LONG(g_fmt.colLimitLeft) + g_fmtTbl.tablePos
                                                               : LONG(g_fmt.colLimitLeft);
    const LONG lUsable = LONG(g_fmt.colLimitRight) - lLeft;
    if (nMode == kTblRoomWholeTable)
        return lUsable / cColumns;
    TBLCELLRANGE r{};
    const bool fSelection = TblGetSelectedCellRange(&r) != FALSE;
    // The clamps keep both indexes inside the table and the last at or after the first, so the
    // division at the end is by at least 1.
    const int iFirst = std::clamp(r.iFirstCol, 0, cColumns - 1);
    const int iLast = std::clamp(r.iLastCol, iFirst, cColumns - 1);
    const auto width = [](int i) { return LONG(g_fmtTbl.columnDefs[size_t(i)].width); };
    LONG lBefore = 0;
    for (int i = 0; i < iFirst; ++i)
        lBefore += width(i);
    // One column selected as a whole is treated like several: the columns after it keep their full
    // widths instead of shrinking to a step.
    const bool fWholeColumns = (g_eng.doc.wSelection & kEngSelWholeColumns) != 0;
    if (!fSelection || (iFirst == iLast && !fWholeColumns)) {
        // The columns after it keep their fixed widths and one step each of the others.
        LONG lAfter = 0;
        for (int i = iFirst + 1; i < cColumns; ++i)
            lAfter += (g_fmtTbl.columnDefs[size_t(i)].widthFlags & kDsFixedWidth) != 0 ? width(i)
                                                                                       : LONG(kTblColumnWidthStep);
        return lUsable - lBefore - lAfter;
    }
    LONG lAfter = 0;
    for (int i = iLast + 1; i < cColumns; ++i)
        lAfter += width(i);
    // With 6000 usable, five columns of 1000 and columns 1 and 2 selected, 1000 before and 2000
    // after leave 3000, which is 1500 for each.
    return (lUsable - lBefore - lAfter) / (iLast - iFirst + 1);
}

BYTE TblScanColumnFormats(int nMode, BYTE* pbWidthFlags)
{
    *pbWidthFlags = 0;
    const int cColumns = std::clamp(g_fmt.cTableColumns, 0, int(kFmtTableMaxColumns));
    if (!TblInTable() || cColumns == 0)
        return 0;
    int iFirst = 0, iLast = cColumns - 1;
    if (nMode != kTblRoomWholeTable) {
        TBLCELLRANGE r{};
        (void)TblGetSelectedCellRange(&r);
        iFirst = std::clamp(r.iFirstCol, 0, cColumns - 1);
        iLast = std::clamp(r.iLastCol, iFirst, cColumns - 1);
    }
    // Both settings share alignFlags, justification in the low three bits and digits in the high
    // four; bit 0x08 is not compared.
    constexpr BYTE kJust = 0x07, kDigits = 0xF0;
    const TBLCOLUMN& a = g_fmtTbl.columnDefs[size_t(iFirst)];
    BYTE bMixed = 0;
    // Each column is held against the first, not its neighbour, and found differences stay set.
    // Widths of 1000, 1000 and 1200 give 0x04, and a single column gives 0.
    for (int i = iFirst + 1; i <= iLast; ++i) {
        const TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(i)];
        if ((c.alignFlags & kJust) != (a.alignFlags & kJust))
            bMixed |= 0x01;
        if ((c.alignFlags & kDigits) != (a.alignFlags & kDigits))
            bMixed |= 0x02;
        if (c.width != a.width)
            bMixed |= 0x04;
        if (c.alignOffset != a.alignOffset)
            bMixed |= 0x08;
        if (c.gapLeft != a.gapLeft)
            bMixed |= 0x10;
        if (c.gapRight != a.gapRight)
            bMixed |= 0x20;
        *pbWidthFlags |= BYTE(c.widthFlags ^ a.widthFlags);
    }
    return bMixed;
}

int TblQueryIndexPlusOne()
{
    return TblInTable() ? int(TblTableLastRow()) + 1 : 0;
}

TBLCELLSHAPE TblCellShape(int iRow, int iColumn)
{
    TBLCELLSHAPE shape;
    for (const TBLGRIDCELL& c : TblScanGrid()) {
        // Covered cells count here too, so the row count does not depend on whether a cell starts
        // at the asked position.
        shape.cRows = std::max(shape.cRows, int(c.wRow) + 1);
        if (!c.fCovered && c.wRow == iRow && c.wColumn == iColumn) {
            shape.cRowSpan = std::max<int>(c.bRowSpan, 1);
            shape.cColumnSpan = std::max<int>(c.bColSpan, 1);
        }
    }
    return shape;
}

void TblWalkRangeCells(const TBLCELLRANGE& range, const std::function<void(const TBLGRIDCELL&)>& fn)
{
    // The grid is read once, before the first call of fn, so fn must not add, remove or join
    // cells: the walk would go on with the old layout.
    const std::vector<TBLGRIDCELL> grid = TblScanGrid();
    for (int iRow = range.iFirstRow; iRow <= range.iLastRow; ++iRow) {
        for (int iCol = range.iFirstCol; iCol <= range.iLastCol;) {
            const auto it = std::find_if(grid.begin(), grid.end(),
                                         [&](const TBLGRIDCELL& c) { return c.wRow == iRow && c.wColumn == iCol; });
            // Where the grid has no cell at this column the rest of the row is given up, and the
            // walk goes on with the next row.
            if (it == grid.end())
                break;
            if (!it->fCovered && TblGotoCell(WORD(iRow), WORD(iCol)) == 0 && TblCurrentRow() == iRow)
                fn(*it);
            // Only the low seven bits are taken as the span, and at least 1 is stepped so that the
            // loop ends. A cell at column 1 with span 3 leads on to column 4.
            iCol += it->fCovered ? 1 : std::max<int>(it->bColSpan & 0x7F, 1);
        }
    }
}

namespace {

// A mixed slot stays mixed, since 0 counts as a set value: 3, 3, 5, 5 leaves 3, 3, 0, 0. Callers
// must start each slot at kTblListUnset.
void DsMerge(int* pSlot, int nValue)
{
    if (*pSlot == kTblListUnset)
        *pSlot = nValue;
    else if (*pSlot != nValue)
        *pSlot = kTblListMixed;
}

}  // namespace

TBLSELLINES TblReadSelectionLines(bool fPerSide, int nDefaultLine, int nTableFill, TBLCELLLINESREADER pfnRead)
{
    TBLSELLINES out;
    if (!TblInTable() || pfnRead == nullptr)
        return out;
    out.aSlots[8] = nDefaultLine;
    out.aSlots[9] = nTableFill;
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    int aInside[4] = {kTblListUnset, kTblListUnset, kTblListUnset, kTblListUnset};
    bool fFirst = true;
    DWORD dwFore = 0, dwBack = 0;
    TblWalkRangeCells(r, [&](const TBLGRIDCELL& g) {
        TBLCELLLINES cell;
        if (!pfnRead(&cell))
            return;
        const int iRow = g.wRow, iCol = g.wColumn;
        const int cColSpan = std::max<int>(g.bColSpan & 0x7F, 1);
        const int cRowSpan = std::max<int>(g.bRowSpan, 1);
        DsMerge(&out.aSlots[5], cell.nFill);
        // The first cell read gives the colours to compare with and sets both colour slots to 0;
        // if no cell could be read they stay at -1.
        if (fFirst) {
            dwFore = cell.dwFore;
            dwBack = cell.dwBack;
            out.aSlots[6] = out.aSlots[7] = 0;
            fFirst = false;
        } else {
            if (cell.dwFore != dwFore)
                out.aSlots[6] = 1;
            if (cell.dwBack != dwBack)
                out.aSlots[7] = 1;
        }
        // A joined cell touches the far edge through its span: at column 2 with span 2 it ends in
        // column 3, the edge of a range whose last column is 3.
        const bool aEdge[4] = {iCol == r.iFirstCol, iCol + cColSpan - 1 >= r.iLastCol, iRow == r.iFirstRow,
                               iRow + cRowSpan - 1 >= r.iLastRow};
        for (int s = 0; s < 4; ++s)
            DsMerge(fPerSide || aEdge[s] ? &out.aSlots[s] : &aInside[s], cell.aSides[s]);
    });
    (void)TblGotoCell(wRow, wColumn);
    int nInside = kTblListUnset;
    if (!fPerSide) {
        for (int s = 0; s < 4; ++s) {
            const int v = aInside[s];
            if (v == kTblListUnset)
                continue;
            // The first set value is the one the later sides are measured against, so the order of
            // the sides matters.
            if (nInside == kTblListUnset) {
                nInside = v;
                continue;
            }
            // A right or bottom inside side that follows the default does not count.
            if ((s == kTblPageRight || s == kTblPageBottom) && v == kTblListDefault)
                continue;
            if (v == kTblListMixed || v != nInside) {
                nInside = kTblListMixed;
                break;
            }
        }
    }
    out.aSlots[4] = nInside == kTblListUnset ? kTblListDefault : nInside;
    // The outline has a value only if all four edges agree; edges that were never set give 0 as
    // well.
    const int e = out.aSlots[0];
    out.nOutline = e != kTblListUnset && out.aSlots[1] == e && out.aSlots[2] == e && out.aSlots[3] == e ? e : kTblListMixed;
    return out;
}
