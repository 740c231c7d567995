// appstate.cpp: stand-ins of the core's application state and small services, until the
// start-up, settings and message-loop work lands.
#include "core/appstate.h"

#include "engine/seamlog.h"

BOOL g_fAppBeepOnError = FALSE;
int g_nAppRedlineMethod = 0;
WORD g_wAppRedlineChar = 0;
int g_nAppMergeCodes = 0;
int g_nAppShowHiddenText = 0;
int g_nAppActivateHypertext = 0;
BOOL g_fAppHypertextKeys = FALSE;
BOOL g_fAppTableEnter = FALSE;
BOOL g_fAppDualFont = FALSE;
WORD g_wAppRepeatDefault = 0;
DWORD g_dwAppMode = 0;
BOOL g_fAppStartupUnfinished = TRUE;   // until the start-up task ends it
BOOL g_fAppReplaying = FALSE;
BOOL g_fAppLinkWindowBusy = FALSE;

// SEAM: records the number; the input-method tracker will follow the command.
void AppImeNoteCommand(WORD wNumber)
{
    EngSeamRecord("AppImeNoteCommand", wNumber);
}

// SEAM: records the call; the wait cursor will be shown.
void AppWaitCursorBegin()
{
    EngSeamRecord("AppWaitCursorBegin");
}

// SEAM: records the call; the previous cursor will come back.
void AppWaitCursorEnd()
{
    EngSeamRecord("AppWaitCursorEnd");
}
