// predispatch.h: task callbacks of modeless tasks bound to a document window, and the
// pre-dispatch switch that redirects commands whose meaning depends on the editing context.
#pragma once

#include "core/taskcallback.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The number the running task handler executes.
extern WORD g_wAppTaskExecuting;

// Appends a task bound to the current document window; null when memory runs out (the error
// report is told, code 4).
TASKCALLBACK* AppRegisterTaskCallback(TASKHANDLER pfnHandler, DWORD dwData, TASKCHECK pfnCheck);
// Clears the check callback and marks the task finished; a task not running is unlinked and
// freed at once, a running one when its handler returns.
void AppUnregisterTaskCallback(TASKCALLBACK* pTask);

// The tasks' walk, then the switch (guarded against reentrance). -93 to go on.
[[nodiscard]] int TokPreDispatch(CQMToken* pToken);
[[nodiscard]] int TokPreDispatchSwitch(CQMToken* pToken);
// Typing while a table-cell selection is active.
[[nodiscard]] int TokTypeInSelection(CQMToken* pToken);
// While something is selected, deletes the selection as a unit before the command.
void EdtDeselectForCommand(CQMToken* pToken);
// Runs a dialog-manager dialog from the language library's template; -1 for template 0.
INT_PTR AppDialogBox(WORD wTemplate, INT_PTR (*pfnProc)(HWND, UINT, WPARAM, LPARAM), LPARAM lParam);
