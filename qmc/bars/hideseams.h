// hideseams.h: the state hide-bars mode shares with the bars.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

// What hide-bars mode and the bars share: whether the bar settings were read and the
// program-wide scroll-bar setting (every bar shows its scroll bar). The application bar's window
// is BarAppBarWindow's (bars/linkseams.h).
struct BARHIDESEAMS {
    BOOL fLoaded;                  // the bar table was read from the registry
    BOOL fAnyScrollBars;           // some bar shows scroll bars
};
extern BARHIDESEAMS g_barHideSeams;
