// appseams.h: stand-ins for application-core state that other work builds: the count of
// document windows. EngGetAppContext, which answers the hide-bars mode, is in hidebars.h.
#pragma once

// The exit flag its readers ask through AppExiting is the closing flag of the exit sequence.
#include "core/shutdown.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct APPSEAMS {
    int cDocWindows;           // open document windows
};
extern APPSEAMS g_appSeams;

[[nodiscard]] int AppDocWindowCount();
