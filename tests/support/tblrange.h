// tblrange.h: puts the table state where the table layer reads a given selected cell range from:
// a table-cell selection anchored at the range's first cell with the insertion point in its last,
// in a table of the range's size; or no table-cell selection.
#pragma once

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"

// fRange FALSE: the selection holds no cells (the positions stay). TRUE: a cell selection over r.
inline void SetTableCellRange(BOOL fRange, const TBLCELLRANGE& r)
{
    constexpr WORD kCellSelection = 0x0100;
    g_eng.doc.wSelection = WORD(g_eng.doc.wSelection & ~kEngSelCellKind);
    if (!fRange)
        return;
    g_eng.doc.wSelection |= kCellSelection;
    g_fmt.iAnchorRow = r.iFirstRow;
    g_fmt.iAnchorColumn = r.iFirstCol;
    g_fmt.iCellRow = r.iLastRow;
    g_fmt.iCellColumn = r.iLastCol;
    g_fmt.cTableColumns = r.cCols;
    g_fmt.cTableRows = r.cRows;
}
inline void SetTableCellRange(BOOL fRange)
{
    if (!fRange) {
        g_eng.doc.wSelection = WORD(g_eng.doc.wSelection & ~kEngSelCellKind);
        return;
    }
    SetTableCellRange(TRUE, TBLCELLRANGE{g_fmt.iAnchorColumn, g_fmt.iCellColumn, g_fmt.iAnchorRow, g_fmt.iCellRow,
                                         g_fmt.cTableColumns, g_fmt.cTableRows});
}
