// cmdstateseams.h: the command-state query that menus ask for each item's command, until the
// command-state records land.
#pragma once

#include "platform/win/wintypes.h"

#include <functional>

// Bits of the answer.
inline constexpr DWORD kTokStateUnavailable = 0x20000;    // the item is greyed
inline constexpr DWORD kTokStateOn = 0x10000000;          // the item is checked

// Tests script the answer; empty: the stand-in's own answer.
extern std::function<DWORD(WORD)> g_pfnTokStateSeam;

// SEAM: the state bits of a command: kTokStateUnavailable when the command may not run now
// (TokCheckAvailable on a token without parameters). The full query will add kTokStateOn from
// the command's own state record.
[[nodiscard]] DWORD TokQueryCommandState(WORD wNumber);
