// seamlog.h: the record of calls into stand-ins for routines of subsystems not built yet, so
// that the order in which the engine calls them can be checked.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// One call: the routine's name (a string literal) and the one argument or value worth keeping.
struct SEAMCALL {
    const char* pszName;
    LONG lValue;
};

// Appends a call; the stand-ins call it on entry.
void EngSeamRecord(const char* pszName, LONG lValue = 0);
// The calls since the last clear, oldest first.
const std::vector<SEAMCALL>& EngSeamCalls();
void EngSeamCallsClear();
// The value of the last call of the named routine since the last clear; -1 when none.
[[nodiscard]] LONG EngSeamLastValue(const char* pszName);
