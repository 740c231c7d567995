// wrapstate.h: the line wrap's bits of the formatter's running state and the break it forces.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FMTSTATE::bWrapState that the wrap keeps.
inline constexpr BYTE kFmtWrapRunning = 0x04;   // the wrap runs: no code forces another
inline constexpr BYTE kFmtWrapCleared = 0x20;   // cleared as a wrap starts

// The line break the wrap forces into a line that has no break point.
inline constexpr BYTE kFmtForcedBreak = 0xBC;
