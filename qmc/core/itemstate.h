// itemstate.h: the command-state query that menus and bar buttons ask for each item's command:
// whether it may run now and its check state.
#pragma once

#include "platform/win/wintypes.h"

#include <functional>

// Bits of the answer.
inline constexpr DWORD kTokStateUnavailable = 0x20000;    // the item is greyed
inline constexpr DWORD kTokStateOn = 0x10000000;          // the item is checked

// Tests script the answer; empty: the program's own answer.
extern std::function<DWORD(WORD)> g_pfnTokStateSeam;

// The state bits of a command: kTokStateUnavailable when the command may not run now
// (TokCheckAvailable on a token without parameters), with the check-state bits of
// BarQueryCommandCheck (kTokStateOn while it is on; HighlightRemove with nothing to remove
// answers kTokStateUnavailable through them).
[[nodiscard]] DWORD TokQueryCommandState(WORD wNumber);
