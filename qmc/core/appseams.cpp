// appseams.cpp: stand-ins for application-core state that other work builds.
// SEAM: the answers come from g_appSeams. The hide-bars mode and the window list keep the
// real values when they are built.
#include "core/appseams.h"

APPSEAMS g_appSeams{};

BOOL EngGetAppContext() { return g_appSeams.fHideBars; }
int AppDocWindowCount() { return g_appSeams.cDocWindows; }
