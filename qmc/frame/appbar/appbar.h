// appbar.h: the application bar's module state as the idle refresh of its boxes reads it, and
// the box area's refresh.
#pragma once

#include "platform/win/wintypes.h"

// The status-box area of the application bar.
struct STATUSAREA {
    // SEAM: counts the refreshes; the area will refresh each of its boxes, painting them when
    // fPaint is set.
    void RefreshAll(BOOL fPaint);
    int cRefreshes = 0;           // refreshes asked for, with painting or not
    int cPaintedRefreshes = 0;    // those with painting
};

// SEAM: the module state of the application bar, none of it made yet (the bar window, its
// status area and its paint callback will come with the bar window itself).
struct FRMAPPBAR {
    HWND hWnd;                    // the bar window, or null
    void (*pfnPaintCallback)();   // set while another party paints the bar, or null
    STATUSAREA* pStatusArea;      // the box area, or null
};
extern FRMAPPBAR g_frmAppBar;
