// appseams.h: stand-ins for application-core state that other work builds: the hide-bars
// flag and the count of document windows.
#pragma once

// The exit flag its readers ask through AppExiting is the closing flag of the exit sequence.
#include "core/shutdown.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct APPSEAMS {
    BOOL fHideBars;            // hide-bars mode is on
    int cDocWindows;           // open document windows
};
extern APPSEAMS g_appSeams;

// Whether hide-bars mode is on.
[[nodiscard]] BOOL EngGetAppContext();
[[nodiscard]] int AppDocWindowCount();
