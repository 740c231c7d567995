// mainloop.h: the reentrant message loop of the main thread: the outer loop of CQMApp::Run,
// the nested rounds of EngPumpMessages, and the actions deferred to the next idle moment.
#pragma once

#include "platform/win/winuser.h"

// What every loop of the thread shares.
struct APPLOOPSTATE {
    WORD wPumpDepth;            // EngPumpMessages calls running
    BOOL fIdlePrevRound;        // the previous round allowed idling
    BOOL fMouseInput;           // the last input the filter saw was a mouse message
};
extern APPLOOPSTATE g_appLoop;

// Actions a command asks to run at the next idle moment (EngRunDeferredIdle).
struct APPDEFERRED {
    void (*pfnCallback)();      // runs first; null none
    BOOL fPump;                 // a nested round is wanted
    BOOL fWaitCursorEnd;        // the wait cursor is to end
    HWND hWndDestroy;           // a window to destroy; null none
    BOOL fRunning;              // guard: set while the actions run
    BOOL fRan;                  // set when the actions ran
};
extern APPDEFERRED g_appDeferred;

// Mode bits under kAppModeInhibitMask equal to kAppModeInhibitBits: a macro runs that may
// inhibit input, and deferred actions are dropped while it does.
inline constexpr DWORD kAppModeInhibitMask = 0x12;
inline constexpr DWORD kAppModeInhibitBits = 0x02;

// Runs a message loop on the application object (or, without one, a plain loop over the
// thread's queue). fWait: wait for a message when idle work is over; fIdle: call OnIdle while
// the queue is empty; fContinueWhenIdle: go on after the wait (0: return once the queue is
// empty and idling is over); fCloseOnUnwind: the end of this level closes the window the script
// host recorded. *pfEndedByHost (when given) becomes 1 when the script host ended the loop.
// WM_QUIT ends the loop and is posted again with its exit code, so every enclosing loop ends too;
// in a nested round (EngPumpMessages) the exit command ends it as well.
void AppMessageLoop(BOOL fWait, BOOL fIdle, BOOL fContinueWhenIdle, BOOL fCloseOnUnwind, DWORD* pfEndedByHost);
// The macro host's modal loop: AppMessageLoop(1, 1, 1, 0, ended by host), an engine exception
// reported as the outer loop reports it, without the exit after it. Answers whether the host's
// loop component ended it.
BOOL AppVbaMessageLoop();

// Runs the deferred actions: nothing while they already run; with the mode bits showing an
// input-inhibiting macro and input inhibited, drops the callback; otherwise the callback, a
// nested round (counting a deferred window unlock), the wait cursor's end and a window's
// destruction (the main window enabled around it), in that order; then sets fRan.
void EngRunDeferredIdle();
// The idle work of a loop that idles starts again from its first job at the next empty queue:
// the previous round counts as one without idling. A document window's close asks for it, so
// that what depended on the closed window is refreshed at once.
void AppRestartIdle();
// Clears the engine's pending-callback word, so that a callback asked for before an open does
// not run inside it.
void EngResetStateWord();
