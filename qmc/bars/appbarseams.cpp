// appbarseams.cpp: the application bar's geometry until the bar lays itself out.
// SEAM: the application bar computes these from its window and settings.
#include "bars/appbarseams.h"

#include "engine/seamlog.h"

BARAPPGEOMETRY g_barAppGeometry{};

void BarLockKeysRefreshItem(int nItem)
{
    EngSeamRecord("BarLockKeysRefreshItem", nItem);
}
