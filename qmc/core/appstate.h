// appstate.h: application-wide state of the core that the start-up, settings and message-loop
// work fills in, and the small services of theirs that commands call.
#pragma once

#include "core/appmodebits.h"
#include "core/settingflags.h"
#include "platform/win/wintypes.h"

// The settings' flags (g_fAppBeepOnError and the others) are in core/settingflags.h.

extern DWORD g_dwAppMode;
// SEAM: the application's start-mode flags, until start-up sets them from how the program was
// started; 0 here. Bit 1 (kAppStartModeBit1): no template-filler conversion is offered.
inline constexpr DWORD kAppStartModeBit1 = 0x2;
extern DWORD g_dwAppStartMode;
extern BOOL g_fAppStartupUnfinished;  // start-up is active: from the program's load to the end of
                                      // the start-up task (AppCompleteStartup)
extern BOOL g_fAppReplaying;          // 1 while a command replay runs
extern BOOL g_fAppLinkWindowBusy;     // 1 while the link window processes a request

// Start-up's flags that the command line and the hand-over read and clear (set by the settings
// bootstrap and the start-up task).
extern BOOL g_fAppWelcomeScreen;      // start-up shows the welcome screen; a bare ":" clears it
extern BOOL g_fAppEmbeddingStart;     // started for embedding; the hand-over ends it
extern BOOL g_fAppHoldMainWindow;     // start-up holds the main window back; the main frame
                                      // clears it when it is first restored or maximised

// The link window's own state (linkwnd.cpp); its busy flag is g_fAppLinkWindowBusy.
extern int g_nAppLinkBusyDepth;       // nested busy notices (bit 0x01)
extern int g_nAppLinkWaitDepth;       // nested wait notices (bit 0x02)
extern BOOL g_fAppLinkWaiting;        // the wait depth is not 0
extern WORD g_wAppFileRequestResult;  // what a file command answers a library's request
extern BOOL g_fAppFileRequestSet;     // a file command set g_wAppFileRequestResult
extern DWORD g_dwAppHelpFileKind;     // 0x01 main help, 0x02 macro help, 0x04 extra help
extern BOOL g_fAppMacroStarting;      // held while a library's macro request starts a macro
// One nested round of the message loop (mainloop.cpp): messages until the queue is empty and
// idling is over, or until the exit command. Answers the nested depth at its end, or the result
// of a deferred window unlock.
int EngPumpMessages(int nWait, int nIdle);
