// appbar.cpp: the application bar's module state and its box area's refresh.
#include "frame/appbar/appbar.h"

FRMAPPBAR g_frmAppBar{};

// SEAM: counts the refresh; each box of the area will be refreshed and, with fPaint, painted.
void STATUSAREA::RefreshAll(BOOL fPaint)
{
    ++cRefreshes;
    if (fPaint)
        ++cPaintedRefreshes;
}
