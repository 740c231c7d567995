// statetest.h: EngStateTest, the test of engine state flags that other subsystems ask.
#pragma once

#include "platform/win/wintypes.h"

// Value 1 answers the engine's separate one-flag global (g_eng.fStateOneFlag); any other value
// answers whether the flag word at pdwFlags shares a bit with it (0 for a null record).
[[nodiscard]] BOOL EngStateTest(const DWORD* pdwFlags, DWORD dwValue);

inline constexpr DWORD kEngStateHoldFontRefresh = 0x2;   // the current-font display may not wait
