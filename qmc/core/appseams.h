// appseams.h: stand-ins for application-core state that other work builds: the hide-bars
// flag, the exit flag and the count of document windows.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct APPSEAMS {
    BOOL fHideBars;            // hide-bars mode is on
    BOOL fExiting;             // every document is being saved for exit
    int cDocWindows;           // open document windows
};
extern APPSEAMS g_appSeams;

// Whether hide-bars mode is on.
[[nodiscard]] BOOL EngGetAppContext();
[[nodiscard]] BOOL AppExiting();
[[nodiscard]] int AppDocWindowCount();
