// tblcolumns.cpp: the current table's right edge and column offset (see tblcolumns.h).
#include "tables/tblcolumns.h"

#include "display/lines/dspcolumns.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "format/breaks/lineend.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

// The starting column comes from the record of the table's first row, the column here from the
// list's current index. The result is negative when the table started further left: left edges
// 1000 there and 6000 here give -5000, which TblRightEdge adds to the left limit.
LONG TblColumnOffset()
{
    const FMTSTATE& f = g_fmt;
    const DSPTABLE* pTable = FmtCurrentTable();
    if (f.iColumn == 0 || !FmtCursorInTable() || pTable == nullptr)
        return 0;
    DAMLIST* pLists = g_eng.doc.aLists;
    DAMLIST& columns = pLists[kDspListColumns];
    DSPROW first{};
    if (DAMcopy(&pLists[kDspListRows], pTable->firstRow, &first) == 0 || first.columnIndex == columns.iCurrent)
        return 0;
    DSPCOLUMN started{}, here{};
    if (DAMcopy(&columns, first.columnIndex, &started) == 0 || DAMcopy(&columns, columns.iCurrent, &here) == 0)
        return 0;
    return LONG(started.left) - LONG(here.left);
}

LONG TblRightEdge()
{
    const FMTSTATE& f = g_fmt;
    // The clamp bounds the index whatever count the state holds; a count of 0 or less leaves the
    // width sum at 0.
    const int cColumns = std::clamp(f.cTableColumns, 0, int(kFmtTableMaxColumns));
    LONG lTable = 0;
    for (int i = 0; i < cColumns; ++i)
        lTable += g_fmtTbl.columnDefs[size_t(i)].width;
    const LONG lLeft = f.colLimitLeft;
    const LONG lRight = f.colLimitRight;
    // Negative when the table is wider than the column.
    const LONG lFree = lRight - lLeft - lTable;
    constexpr BYTE kWebView = 0x01;
    switch (g_fmtTbl.tableAlign) {
    case 0: return lLeft + lTable;
    // With limits 1000 and 9000 and widths summing to 4000, 4000 is free and the edge falls at
    // 9000 - 2000 = 7000.
    case 2: return lFree <= 0 ? lLeft + lTable : lRight - lFree / 2;
    // An absolute position counts from the text column the table started in.
    case 4: return lLeft + TblColumnOffset() + LONG(g_fmtTbl.tablePos) + lTable;
    case 1:
    case 3: return lFree <= 0 || (f.bViewFlags & kWebView) != 0 ? lLeft + lTable : lRight;
    default: return lRight;
    }
}
