// cleanstate.cpp: the application's clean-state flag.
#include "core/cleanstate.h"

// SEAM: the application core's idle pass will set the flag again once every deferred refresh
// ran and read it before it lets the program wait; today only the refresh requests clear it.
BOOL g_fAppStateClean = TRUE;
