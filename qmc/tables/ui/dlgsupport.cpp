// dlgsupport.cpp: the table dialogs' readings of the table.
#include "tables/ui/dlgsupport.h"

#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"

#include <algorithm>

namespace {

// The table's position kind that places it at its own position.
constexpr BYTE kDsAlignAbsolute = 4;
constexpr BYTE kDsFixedWidth = 0x01;

}  // namespace

LONG TblColumnWidthRoom(int nMode)
{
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
    const int iFirst = std::clamp(r.iFirstCol, 0, cColumns - 1);
    const int iLast = std::clamp(r.iLastCol, iFirst, cColumns - 1);
    const auto width = [](int i) { return LONG(g_fmtTbl.columnDefs[size_t(i)].width); };
    LONG lBefore = 0;
    for (int i = 0; i < iFirst; ++i)
        lBefore += width(i);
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
    return (lUsable - lBefore - lAfter) / (iLast - iFirst + 1);
}
