// inputflags.h: the bits of the application's input-state flags (AppInputStateFlags,
// core/appseams.h) that the commands and the file layer test.
#pragma once

#include "platform/win/wintypes.h"

// Bits of the application's input-state flags that the substructure commands read.
inline constexpr DWORD kAppInputNoExit = 0x02;        // a window closes without leaving the engine's state
inline constexpr DWORD kAppInputQuietMask = 0x1A;     // with these bits equal to kAppInputQuiet no message
inline constexpr DWORD kAppInputQuiet = 0x0A;         // is shown and a failed open leaves no state behind
