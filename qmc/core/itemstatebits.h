// itemstatebits.h: the bits of a command's state (TokQueryCommandState, core/itemstate.h).
#pragma once

#include "platform/win/wintypes.h"

// Bits of the answer.
inline constexpr DWORD kTokStateUnavailable = 0x20000;    // the item is greyed
inline constexpr DWORD kTokStateOn = 0x10000000;          // the item is checked
