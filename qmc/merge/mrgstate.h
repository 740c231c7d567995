// mrgstate.h: the merge state word that other subsystems read.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr WORD kMrgStateLetsUserCommands = 0x04;   // user commands run while a macro plays
extern WORD g_wMrgState;
