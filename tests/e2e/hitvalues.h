// hitvalues.h: the values of one record of the window's hit list at a point, for the e2e tests
// that click into tables.
#pragma once

#include "docwnd/hittest.h"
#include "engine/tokenparam.h"

#include <utility>

// The values of the hit test's record with key lKey at (x, y) of the page stack, {-1, -1} when it
// gives none: for 0x0BD0 the cell's index in its table and its column, for 0x0AD0 the cell's
// segment and its border mask.
inline std::pair<LONG, LONG> E2EHitValues(LONG x, LONG y, LONG lKey = 0x0BD0)
{
    TOKENPARAM cells[2];
    cells[0].SetTypeF(x, 0);
    cells[1].SetTypeF(y, 0);
    int cOut = 0;
    TOKENPARAM* pHits = VwHitTest(0, cells, 2, &cOut);
    std::pair<LONG, LONG> values{-1, -1};
    for (int i = 0; pHits != nullptr && i + 2 < cOut; i += 3)
        if (pHits[i].GetValue() == lKey)
            values = {pHits[i + 1].GetValue(), pHits[i + 2].GetValue()};
    if (pHits != nullptr)
        (void)EngParamArrayFree(pHits);
    return values;
}
