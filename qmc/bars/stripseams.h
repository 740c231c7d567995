// stripseams.h: the window strip of the bars (one item per document window), as the core's
// senders use it until the bars land.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr int kBarStripItemsMax = 16;
// SEAM: the strip record: its window, the current item and each item's data (a document window).
struct BARSTRIP {
    HWND hWnd;
    int iCurrent;
    int cItems;
    HWND ahItems[kBarStripItemsMax];
};
// The index of the item whose data is hData; -1 when none.
[[nodiscard]] int BarFindItemIndex(const BARSTRIP* pStrip, HWND hData);
