// appstate.cpp: stand-ins of the core's application state and small services, until the
// start-up, settings and message-loop work lands.
#include "core/appstate.h"

#include "engine/seamlog.h"

DWORD g_dwAppMode = 0;
DWORD g_dwAppStartMode = 0;
BOOL g_fAppStartupUnfinished = TRUE;   // until the start-up task ends it
BOOL g_fAppReplaying = FALSE;
BOOL g_fAppLinkWindowBusy = FALSE;
// SEAM: the settings bootstrap and the start-up task set these from the settings and the switches.
BOOL g_fAppWelcomeScreen = TRUE;
BOOL g_fAppEmbeddingStart = FALSE;
BOOL g_fAppHoldMainWindow = FALSE;
int g_nAppLinkBusyDepth = 0;
int g_nAppLinkWaitDepth = 0;
BOOL g_fAppLinkWaiting = FALSE;
WORD g_wAppFileRequestResult = 0;
BOOL g_fAppFileRequestSet = FALSE;
DWORD g_dwAppHelpFileKind = 0;
BOOL g_fAppMacroStarting = FALSE;

