// appstate.h: application-wide state of the core that the start-up, settings and message-loop
// work fills in, and the small services of theirs that commands call.
#pragma once

#include "platform/win/wintypes.h"

// Settings.
extern BOOL g_fAppBeepOnError;        // "Beep on Error"
// SEAM: the settings a new document takes its flags from, until the settings layer reads them.
extern int g_nAppRedlineMethod;       // "Redline Method"
extern WORD g_wAppRedlineChar;        // "Redline Character"
extern int g_nAppMergeCodes;          // "Merge Codes"
extern int g_nAppShowHiddenText;      // "Show Hidden Text"
extern int g_nAppActivateHypertext;   // "Activate Hypertext"
extern BOOL g_fAppHypertextKeys;      // Tab and Enter follow hypertext links
extern BOOL g_fAppTableEnter;         // Enter moves to the next cell in a table
extern BOOL g_fAppDualFont;           // the font display shows both font selections
extern WORD g_wAppRepeatDefault;      // the repeat count of RepeatValue without a parameter

// Bits of the application's mode word.
inline constexpr DWORD kAppModeCommandReplay = 0x2;   // cleared when message 20623 is reported
inline constexpr DWORD kAppModeReportMask = 0x1A;
inline constexpr DWORD kAppModeNoReport = 0x0A;       // mode bits under the mask that drop reports
extern DWORD g_dwAppMode;
extern BOOL g_fAppStartupUnfinished;  // start-up is active: from the program's load to the end of
                                      // the start-up task (AppCompleteStartup)
extern BOOL g_fAppReplaying;          // 1 while a command replay runs
extern BOOL g_fAppLinkWindowBusy;     // 1 while the link window processes a request

// Tells the input-method tracker which command runs.
void AppImeNoteCommand(WORD wNumber);
// One nested round of the message loop (mainloop.cpp): messages until the queue is empty and
// idling is over, or until the exit command. Answers the nested depth at its end, or the result
// of a deferred window unlock.
int EngPumpMessages(int nWait, int nIdle);
// The wait cursor around long commands.
void AppWaitCursorBegin();
void AppWaitCursorEnd();
