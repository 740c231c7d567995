// cursorband.cpp: the insertion point's horizontal band.
#include "commands/cursorband.h"

#include "docwnd/viewstate.h"
#include "engine/engstate.h"
#include "format/state/refresh.h"

#include <algorithm>

// Centres a band on the caret by half the view's horizontal scale denominator, halved in whole
// units: with scaleH.wDen 5 and x 100, left is 98 and width 4.
void EdtCursorBand(LONG* pLeft, LONG* pWidth)
{
    LONG x = 0;
    LONG y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    const VIEWSTATE* pView = g_eng.pView;
    const LONG lPixel = pView != nullptr ? std::max<LONG>(1, pView->scaleH.wDen) : 1;
    const LONG lHalf = lPixel / 2;
    *pLeft = std::max<LONG>(0, x - lHalf);
    *pWidth = std::max<LONG>(1, 2 * lHalf);
}
