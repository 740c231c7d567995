// itemstate.h: the command-state query that menus and bar buttons ask for each item's command:
// whether it may run now and its check state.
#pragma once

#include "core/itemstatebits.h"
#include "platform/win/wintypes.h"

#include <functional>


// Tests script the answer; empty: the program's own answer.
extern std::function<DWORD(WORD)> g_pfnTokStateSeam;

// The state bits of a command: kTokStateUnavailable when the command may not run now
// (TokCheckAvailable on a token without parameters), with the check-state bits of
// BarQueryCommandCheck (kTokStateOn while it is on; HighlightRemove with nothing to remove
// answers kTokStateUnavailable through them).
[[nodiscard]] DWORD TokQueryCommandState(WORD wNumber);
