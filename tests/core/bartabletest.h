// bartabletest.h: the bar table's windows let go between tests.
#pragma once

#include "bars/bartest.h"
#include "bars/hideseams.h"
#include "platform/win/winuser.h"

// The context bar is made the first time a context change shows it, and tests make the others;
// none may outlive its test, since a later test takes the process's first window (or the
// foreground one) as an owner. The table is left as never read.
inline void BarTestDropBarTable()
{
    BarTestDropTable();
    if (g_barHideSeams.hAppBar != nullptr && IsWindow(g_barHideSeams.hAppBar))
        DestroyWindow(g_barHideSeams.hAppBar);
    g_barHideSeams = BARHIDESEAMS{};
}
