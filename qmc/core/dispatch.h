// dispatch.h: the dispatcher's state, its helpers for the command state and dialog classes,
// and the test hook that puts a test's own handler in place of a number's handler.
#pragma once

#include "core/cmdtables.h"
#include "core/dispatchstate.h"
#include "core/tokdispatch.h"
#include "platform/win/wintypes.h"

// The dispatcher's state (g_tokDispatch) and the command state a product command runs under
// (APPCMDSTATE) are in core/dispatchstate.h.

// 1 once the dialog window classes are registered (a success is remembered); 0 on failure.
[[nodiscard]] int AppEnsureDialogClasses();
// Forgets a remembered registration (tests).
void AppDialogClassesReset();

// The handler the dispatcher runs for a number of an extended table (or a product command):
// the test's handler when one is set, else the table record's. Null when there is none.
[[nodiscard]] TOKHANDLER TokHandlerOf(WORD wNumber, DWORD dwType);
// The product-command record the executor runs: the test's record when one is set.
[[nodiscard]] const CMDENTRY* TokProductEntryForRun(WORD wNumber);
// The query record the query executor runs: the test's record when one is set.
[[nodiscard]] const ENVENTRY* TokEnvEntryForRun(WORD wNumber);

// Test hook: for its lifetime the number runs the test's handler (and, for a product command,
// the test's flags and validator when a record is given) in place of the table's.
class CTokTestHandler {
public:
    CTokTestHandler(WORD wNumber, TOKHANDLER pfnHandler);
    CTokTestHandler(WORD wNumber, const CMDENTRY& entry);
    CTokTestHandler(WORD wNumber, const ENVENTRY& entry);
    ~CTokTestHandler();
    CTokTestHandler(const CTokTestHandler&) = delete;
    CTokTestHandler& operator=(const CTokTestHandler&) = delete;

private:
    WORD m_wNumber;
};
