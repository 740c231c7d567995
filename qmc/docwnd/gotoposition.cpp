// gotoposition.cpp: the shadow cursor's placement command 0x032B.
#include "docwnd/gotoposition.h"

#include "core/token.h"
#include "display/lines/dspline.h"
#include "docwnd/clickandtype.h"
#include "docwnd/cursors.h"
#include "docwnd/hittest.h"
#include "docwnd/wndstate.h"
#include "engine/pagefind.h"

int EngGotoPositionParams(CQMToken* pToken)
{
    if (pToken == nullptr || (pToken->m_cParams != 2 && pToken->m_cParams != 4))
        return -96;
    LONG x = pToken->ParamValue(0);
    LONG y = pToken->ParamValue(1);
    DWORD iPage = 0;
    LONG iColumn = -1;
    const DSPPAGE* pPage = EngFindPageAtPoint(&x, &y, &iPage, &iColumn);
    if (pPage == nullptr) {
        g_vwCursor.dwClickTypeState &= kVwClickTypeKeep;
        return 0;
    }
    DWORD iLine = 0;
    LONG lSegment = -1;
    DWORD iCell = 0;
    BYTE bFlags = 0;
    LONG xLine = x;
    LONG yLine = y;
    const DSPLINE* pLine = VwFindLineAtPoint(*pPage, iPage, &xLine, &yLine, &iLine, &lSegment, &iCell, &bFlags);
    // A line of another page (the text of a cell whose empty top is under the point begins on
    // the next page) stands nowhere near the point: no white space to fill up to it.
    if (pLine != nullptr && pLine->page != iPage)
        pLine = nullptr;
    // The point is page-relative now, like the line's own positions: no page offset to add.
    VwClickAndType(pLine, iLine, lSegment, /*lPageOffset=*/0, x, y, /*dwMode=*/0, pPage);
    return 0;
}
