// shellcmds.h: the numbers of the commands that requests from outside the program send: a
// handed-over command line, dropped files and the link window's file and macro requests.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr WORD kCmdExternalMacro = 0x831A;
