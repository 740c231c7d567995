// dispatch.h: the dispatcher's state, its helpers for the command state and dialog classes,
// and the test hook that puts a test's own handler in place of a number's handler.
#pragma once

#include "core/cmdtables.h"
#include "core/tokdispatch.h"
#include "platform/win/wintypes.h"

// The dispatcher's state; main thread only.
struct TOKDISPATCHSTATE {
    WORD wCommandDepth;        // TokDispatch calls running a handler
    WORD wBatchDepth;          // type 1 and 10 handlers running inside an update batch
    WORD wRepeatPending;       // set by RepeatValue; 0 or 1 means none
    WORD wMacroRepeat;         // the repeat count handed to the macro player
    WORD wType2Run;            // how often the same type-2 command ran in a row, up to 6
    WORD wLastType2;           // the previous type-2 command
    WORD wLineKeyMemory;       // the last line-navigation command (0x822C-0x8231), or 0
    WORD wLastCommand;         // not updated for 0x02E2 and the null command
    WORD wExecuting;           // the command in the last round of its repeat loop
    DWORD fNullCommand;        // 1 when the last dispatched command was the null command
    DWORD fFontRefreshPending; // a refresh of the current-font display is due
    DWORD fTabRun;             // kept by Tab; cleared by any command but Tab and TabKey
};
extern TOKDISPATCHSTATE g_tokDispatch;

// The window-lock state a product command runs under.
struct APPCMDSTATE {
    WORD wLockCount;
    WORD wLockWord;
};
void AppSaveCommandState(APPCMDSTATE* pState);
// Releases a window lock that the command left behind: the count becomes saved + 1, the
// companion word is put back, and CmdEndWindowLock lowers the count to the saved value.
void AppRestoreCommandState(const APPCMDSTATE* pState);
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
