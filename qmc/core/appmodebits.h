// appmodebits.h: the bits of the application's mode word (g_dwAppMode, core/appstate.h).
#pragma once

#include "platform/win/wintypes.h"

// Bits of the application's mode word.
inline constexpr DWORD kAppModeCommandReplay = 0x2;   // cleared when message 20623 is reported
inline constexpr DWORD kAppModeReportMask = 0x1A;
inline constexpr DWORD kAppModeNoReport = 0x0A;       // mode bits under the mask that drop reports
