// stripseams.cpp: the stand-in of the window strip's item lookup.
#include "bars/stripseams.h"


// SEAM: the bars will ask the strip control for the item whose data is the window; the stand-in
// looks through the record's own items.
int BarFindItemIndex(const BARSTRIP* pStrip, HWND hData)
{
    for (int i = 0; i < pStrip->cItems && i < kBarStripItemsMax; ++i)
        if (pStrip->ahItems[i] == hData)
            return i;
    return -1;
}

