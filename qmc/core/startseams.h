// startseams.h: stand-ins for the application-core routines that start-up calls and whose own
// work is not built yet: the second half of start-up and its blank document. Each records its call in the seam log, so the order of start-up can be
// checked.
#pragma once

#include "platform/win/wintypes.h"

class CDocTemplate;

// The second half of start-up; 1 when it succeeded. It ends start-up's active phase
// (g_fAppStartupUnfinished); the main window is shown by the first idle stage.
int AppCompleteStartup();
// Makes the blank document of start-up (when no file was named); 0 when it was made.
int AppNewStartupDocument();
