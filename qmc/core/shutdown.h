// shutdown.h: the save-before-exit sequence (CQMApp::SaveAllModified, defined in shutdown.cpp
// with the workspace question and the closing flag) and the texts it shows.
#pragma once

#include "platform/win/wintypes.h"

class CQMApp;

inline constexpr UINT kStrSaveWorkspaceQuestion = 3924;   // save the open documents' list?
inline constexpr UINT kStrContainerRefusedClose = 3926;   // a client still holds the program
inline constexpr UINT kSaveWorkspaceStyle = 0x23;         // MB_YESNOCANCEL | MB_ICONQUESTION

// The closing flag: 1 while SaveAllModified runs; afterwards 1 when the exit goes on (to the
// end of the process) and 0 when it was cancelled. The main frame refuses a second start's
// command line while it is set, and the idle loop does no work.
extern BOOL g_bAppClosing;
[[nodiscard]] BOOL AppExiting();
// The quitting flag: set by the main window's teardown once it has posted the quit message.
extern BOOL g_fAppQuitting;

// The workspace question: IDNO for "Save Workspace" 1, IDYES for 0, the user's answer to
// message 3924 (Yes, No, Cancel) for 2 (and for any other value, asking being the safe way).
int AppAskSaveWorkspace();
