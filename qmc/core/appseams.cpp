// appseams.cpp: stand-ins for application-core state that other work builds.
// SEAM: the answers come from g_appSeams. The hide-bars mode and the window list keep the
// real values when they are built.
#include "core/appseams.h"

#include "engine/seamlog.h"

APPSEAMS g_appSeams{};

BOOL EngGetAppContext() { return g_appSeams.fHideBars; }
int AppDocWindowCount() { return g_appSeams.cDocWindows; }

// SEAM: records the call; the application services will lower the bracket's nesting and, at
// 0, return to the saved marker and end the command when text is selected.
void AppEndModalState()
{
    EngSeamRecord("AppEndModalState");
}
