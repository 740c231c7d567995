// taskcallback.h: TASKCALLBACK, one task registered by a component that runs a modeless task
// bound to a document window, and the head of the list of them.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The task's handler: a result code, -93 to let the command go on.
using TASKHANDLER = int (*)(CQMToken* pToken);
// The task's availability callback: 0 refuses the command; -99 says nothing.
using TASKCHECK = int (*)(CQMToken* pToken);

// One registered task, kept in registration order. Records are zero-filled when made.
struct TASKCALLBACK {
    TASKHANDLER pfnHandler;
    DWORD dwData;              // the registering component's own value
    DWORD dwReserved;          // 0
    TASKCHECK pfnCheck;        // asked first by the availability test; null: none
    DWORD fRunning;            // 1 while the handler runs
    DWORD fFinished;           // 1 after the task was unregistered
    WORD cDepth;               // nesting count of handler calls in progress
    HWND hWnd;                 // document window current at registration
    TASKCALLBACK* pNext;
    TASKCALLBACK* pPrev;
};

// The answer of an availability callback that leaves the decision to the other tests.
inline constexpr int kTaskCheckNoAnswer = -99;

// The head of the task list, null when no task is registered.
extern TASKCALLBACK* g_pTaskCallbacks;
