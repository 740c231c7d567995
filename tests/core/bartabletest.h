// bartabletest.h: the bar table's windows let go between tests.
#pragma once

#include "bars/bartest.h"
#include "bars/barsettings.h"
#include "frame/appbar/appbar.h"
#include "platform/win/winuser.h"

// The context bar is made the first time a context change shows it, and tests make the others;
// none may outlive its test, since a later test takes the process's first window (or the
// foreground one) as an owner. The table is left as never read.
inline void BarTestDropBarTable()
{
    BarTestDropTable();
    // A test's stand-in application bar (a plain window) goes; the real bar is the frame's.
    if (g_frmAppBar.hWnd != nullptr && IsWindow(g_frmAppBar.hWnd) && g_frmAppBar.pStatusArea == nullptr) {
        DestroyWindow(g_frmAppBar.hWnd);
        g_frmAppBar.hWnd = nullptr;
    }
    g_barSettings = BARSETTINGSSTATE{};
}
