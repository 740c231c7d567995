// bartabletest.h: the bar table's stand-in windows let go between tests.
#pragma once

#include "bars/hideseams.h"
#include "platform/win/winuser.h"

// The context bar's stand-in makes a window of its own the first time a context change shows
// it, and tests make the others; none may outlive its test, since a later test takes the
// process's first window (or the foreground one) as an owner. The table is left as never read.
inline void BarTestDropBarTable()
{
    for (HWND h : g_barTable.ahWnd) {
        if (h != nullptr && IsWindow(h))
            DestroyWindow(h);
    }
    if (g_barTable.hAppBar != nullptr && IsWindow(g_barTable.hAppBar))
        DestroyWindow(g_barTable.hAppBar);
    g_barTable = BARTABLESEAMS{};
}
