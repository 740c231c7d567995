// instance.h: one running instance per user: the start-up mutex and the hand-over of a second
// start's command line to the running instance's main window.
#pragma once

#include "platform/win/wintypes.h"

// The mutex every start takes while it looks for (or becomes) the running instance.
inline constexpr char kStartupMutexName[] = "QMWin9StartupMutex";
// The main frame's window classes, the second one when started embedded.
inline constexpr char kMainFrameClass[] = "Quillmark.10.00";
inline constexpr char kMainFrameClassEmbedded[] = "Quillmark.10.00.OLE";
// The running instance's answer to WM_COPYDATA when it took the command line (the bytes
// 0xFF 'Q' 'M' 'C'); it answers 0 when it refuses.
inline constexpr LRESULT kHandOverTaken = 0x434D51FF;
// The longest hand-over, its terminator included: the receiver keeps a 16-bit count.
inline constexpr DWORD kHandOverMaxBytes = 0xFFFF;
// The message of our own shown when a start can neither hand its command line over nor start.
inline constexpr UINT kStrHandOverFailed = 9001;

// How long a start waits for each step; tests shorten them.
struct APPINSTANCEWAITS {
    DWORD dwMutexMs;     // for the running instance to let go of the start-up mutex
    DWORD dwAnswerMs;    // for the running instance to answer the hand-over
    DWORD dwEndMs;       // for a refusing running instance to close its main window
};
inline constexpr APPINSTANCEWAITS kAppInstanceWaitsDefault{30000, 10000, 30000};
extern APPINSTANCEWAITS g_appInstanceWaits;

// bTake: creates or opens the start-up mutex, keeps it in *phMutex and waits up to
// g_appInstanceWaits.dwMutexMs for it (a mutex left behind by a dead owner counts as taken).
// FALSE when the wait ran out or the mutex cannot be made; *phMutex is then null.
// !bTake: releases and closes a held mutex and clears *phMutex; nothing without one.
BOOL AppStartupMutex(HANDLE* phMutex, BOOL bTake);

// Looks for a running instance and hands it lpCmdLine (its file names qualified). TRUE when
// this process is to end: the line was taken, or no hand-over or start is possible (the user
// is told, message kStrHandOverFailed). FALSE when this process is to start as the running
// instance, with the mutex held in *phMutex until its start-up is over: no instance was found,
// or one refused and closed its main window within dwEndMs.
BOOL AppPassToRunningInstance(HANDLE* phMutex, BOOL bEmbedded, LPCSTR lpCmdLine);

// The receiver's check of a hand-over: the text of a sound COPYDATASTRUCT (1 to
// kHandOverMaxBytes bytes, the last one 0), else null, so that nothing reads past the block.
[[nodiscard]] LPCSTR AppHandOverText(const void* pCopyData);
