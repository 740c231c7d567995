// tokdispatchstate.h: the dispatcher's state (its command nesting, repeat and run counters): a
// plain record that the dispatcher keeps and the engine's typing and the commands raise around
// the commands they send.
#pragma once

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
