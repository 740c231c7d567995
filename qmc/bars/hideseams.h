// hideseams.h: the state hide-bars mode shares with the bars.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

// What hide-bars mode and the bars share: whether the bar settings were read, the application
// bar's window and the program-wide scroll-bar setting (every bar shows its scroll bar).
struct BARHIDESEAMS {
    BOOL fLoaded;                  // the bar table was read from the registry
    HWND hAppBar;                  // the application (status) bar
    BOOL fAnyScrollBars;           // some bar shows scroll bars
};
extern BARHIDESEAMS g_barHideSeams;
