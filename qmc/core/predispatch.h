// predispatch.h: task callbacks of modeless tasks bound to a document window, and the
// pre-dispatch switch that redirects commands whose meaning depends on the editing context.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

using TASKHANDLER = int (*)(CQMToken* pToken);
using TASKCHECK = int (*)(CQMToken* pToken);

// One registered task, in registration order.
struct TASKCALLBACK {
    TASKHANDLER pfnHandler;   // answers -93 to let the command go on
    DWORD dwData;             // the registering component's own value
    DWORD dwReserved;
    TASKCHECK pfnCheck;       // 0 refuses the command; availability asks the first task's first
    DWORD fRunning;           // 1 while the handler runs
    DWORD fFinished;          // 1 after the task was unregistered
    WORD wDepth;              // handler calls in progress
    HWND hWnd;                // the document window current at registration
    TASKCALLBACK* pNext;
    TASKCALLBACK* pPrev;
};

// The head of the task list, and the number the running handler executes.
extern TASKCALLBACK* g_pAppTasks;
extern WORD g_wAppTaskExecuting;

// Appends a task bound to the current document window; null when memory runs out (the error
// report is told, code 4).
TASKCALLBACK* AppRegisterTaskCallback(TASKHANDLER pfnHandler, DWORD dwData, TASKCHECK pfnCheck);
// Clears the check callback and marks the task finished; a task not running is unlinked and
// freed at once, a running one when its handler returns.
void AppUnregisterTaskCallback(TASKCALLBACK* pTask);
// The answer of the first task's check callback for the token, or -99 when the first task has
// none or there is no task.
[[nodiscard]] int AppFirstTaskCheck(CQMToken* pToken);

// The tasks' walk, then the switch (guarded against reentrance). -93 to go on.
[[nodiscard]] int TokPreDispatch(CQMToken* pToken);
[[nodiscard]] int TokPreDispatchSwitch(CQMToken* pToken);
// Typing while a table-cell selection is active.
[[nodiscard]] int TokTypeInSelection(CQMToken* pToken);
// While something is selected, deletes the selection as a unit before the command.
void EdtDeselectForCommand(CQMToken* pToken);
// Runs a dialog-manager dialog from the language library's template; -1 for template 0.
INT_PTR AppDialogBox(WORD wTemplate, INT_PTR (*pfnProc)(HWND, UINT, WPARAM, LPARAM), LPARAM lParam);
