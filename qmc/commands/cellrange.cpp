// cellrange.cpp: the selected block of table cells turned into the display's cell records.
#include "commands/cellrange.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsptables.h"
#include "display/screen/cellhighlight.h"
#include "engine/engstate.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <limits>

BOOL EdtTableSelectionRange(EDTCELLRANGE* pRange)
{
    TBLSELBLOCK block{};
    if (g_eng.hDocCurrent == nullptr || !TblSelectedBlock(&block))
        return FALSE;
    DAMLIST& tables = g_eng.doc.aLists[kDspListTables];
    DAMLIST& cells = g_eng.doc.aLists[kDspListCells];
    DWORD iTable = 0;
    DSPTABLE table{};
    if (!DspCursorTable(reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists), &iTable) || !DAMcopy(&tables, iTable, &table))
        return FALSE;

    // The table's cell records run row after row; a cell whose column does not lie right of the
    // one before starts the next row. The block's first cell is the first record inside it, its
    // last cell the last.
    const int iFirstCol = std::min(block.iFirstColumn, block.iLastColumn);
    const int iLastCol = std::max(block.iFirstColumn, block.iLastColumn);
    const int iFirstRow = std::min(block.iFirstRow, block.iLastRow);
    const int iLastRow = std::max(block.iFirstRow, block.iLastRow);
    constexpr DWORD kNone = std::numeric_limits<DWORD>::max();
    DWORD dwFirst = kNone, dwLast = kNone;
    int iRow = 0;
    int iPrevColumn = -1;
    for (DWORD i = table.firstCell; i < cells.cRecords; ++i) {
        DSPCELL cell{};
        if (!DAMcopy(&cells, i, &cell) || cell.table != iTable)
            break;
        if (iPrevColumn >= 0 && int(cell.column) <= iPrevColumn)
            ++iRow;
        iPrevColumn = cell.column;
        if (iRow > iLastRow)
            break;
        if (iRow < iFirstRow || int(cell.column) < iFirstCol || int(cell.column) > iLastCol)
            continue;
        if (dwFirst == kNone)
            dwFirst = i - table.firstCell;
        dwLast = i - table.firstCell;
    }
    if (dwFirst == kNone)
        return FALSE;
    *pRange = EDTCELLRANGE{WORD(iTable), WORD(iFirstCol), WORD(iLastCol), dwFirst, dwLast};
    return TRUE;
}
