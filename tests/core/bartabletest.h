// bartabletest.h: the bar table's stand-in windows let go between tests.
#pragma once

#include "bars/hideseams.h"
#include "platform/win/winuser.h"

// The context bar's stand-in makes a window of its own the first time a context change shows
// it, and tests make the others; none may outlive its test, since a later test takes the
// process's first window (or the foreground one) as an owner. The table is left as never read.
inline void BarTestDropBarTable()
{
    for (const BARINFO& bar : g_barTable.aBars) {
        if (bar.hWnd != nullptr && IsWindow(bar.hWnd))
            DestroyWindow(bar.hWnd);
    }
    if (g_barHideSeams.hAppBar != nullptr && IsWindow(g_barHideSeams.hAppBar))
        DestroyWindow(g_barHideSeams.hAppBar);
    g_barTable = BARTABLE{};
    g_barHideSeams = BARHIDESEAMS{};
}
