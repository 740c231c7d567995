// tblcolumns.cpp: the current table's right edge (see tblcolumns.h).
#include "tables/tblcolumns.h"

#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"

#include <algorithm>

LONG TblRightEdge()
{
    const FMTSTATE& f = g_fmt;
    const int cColumns = std::clamp(f.cTableColumns, 0, int(kFmtTableMaxColumns));
    LONG lTable = 0;
    for (int i = 0; i < cColumns; ++i)
        lTable += g_fmtTbl.columnDefs[size_t(i)].width;
    const LONG lLeft = f.colLimitLeft;
    const LONG lRight = f.colLimitRight;
    const LONG lFree = lRight - lLeft - lTable;
    constexpr BYTE kWebView = 0x01;
    switch (g_fmtTbl.tableAlign) {
    case 0: return lLeft + lTable;
    case 2: return lFree <= 0 ? lLeft + lTable : lRight - lFree / 2;
    // FIXME: a table that started in another text column is offset by the difference of the two
    // columns' left limits; the formatter does not keep the limit where the table started.
    case 4: return lLeft + LONG(g_fmtTbl.tablePos) + lTable;
    case 1:
    case 3: return lFree <= 0 || (f.bViewFlags & kWebView) != 0 ? lLeft + lTable : lRight;
    default: return lRight;
    }
}
