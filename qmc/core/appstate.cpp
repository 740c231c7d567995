// appstate.cpp: stand-ins of the core's application state and small services, until the
// start-up, settings and message-loop work lands.
#include "core/appstate.h"

#include "engine/seamlog.h"
#include "platform/win/winuser.h"

BOOL g_fAppBeepOnError = FALSE;
BOOL g_fAppHypertextKeys = FALSE;
BOOL g_fAppTableEnter = FALSE;
BOOL g_fAppDualFont = FALSE;
WORD g_wAppRepeatDefault = 0;
DWORD g_dwAppMode = 0;
BOOL g_fAppStartupUnfinished = FALSE;
BOOL g_fAppReplaying = FALSE;
BOOL g_fAppLinkWindowBusy = FALSE;

// SEAM: records the number; the input-method tracker will follow the command.
void AppImeNoteCommand(WORD wNumber)
{
    EngSeamRecord("AppImeNoteCommand", wNumber);
}

// SEAM: one round over the thread's queue; the message loop's own reentrant round (idle work,
// its nesting counter) replaces it.
void EngPumpMessages(int nMode, int /*nFlags*/)
{
    EngSeamRecord("EngPumpMessages", nMode);
    MSG msg{};
    for (int i = 0; i < 64 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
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
