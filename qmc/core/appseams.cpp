// appseams.cpp: stand-ins for application-core state that other work builds.
// SEAM: the answers come from g_appSeams. The window list keeps the real value when it is
// built.
#include "core/appseams.h"

APPSEAMS g_appSeams{};

int AppDocWindowCount() { return g_appSeams.cDocWindows; }
DWORD AppInputStateFlags() { return g_appSeams.dwInputState; }
BOOL AppMacroClosing() { return g_appSeams.fMacroClosing; }
HWND AppDocViewDialog() { return g_appSeams.hDocViewDialog; }
HWND AppTrackedWindow() { return g_appSeams.hTrackedWnd; }
