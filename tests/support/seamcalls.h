// seamcalls.h: the tests' recorder of calls into stand-ins, so that the order in which the
// program calls them can be checked. Every test program installs it before its tests run.
#pragma once

#include "engine/seamlog.h"

#include <vector>

// One call: the routine's name (a string literal) and the one argument or value worth keeping.
struct SEAMCALL {
    const char* pszName;
    LONG lValue;
};

// Installs the recorder below as the stand-ins' recorder (engine/seamlog.h).
void SeamRecorderInstall();
// The recorder itself: appends a call, dropping the oldest half once the record is full.
void SeamRecorderAppend(const char* pszName, LONG lValue);
// The calls since the last clear, oldest first.
const std::vector<SEAMCALL>& EngSeamCalls();
void EngSeamCallsClear();
// The value of the last call of the named routine since the last clear; -1 when none.
[[nodiscard]] LONG EngSeamLastValue(const char* pszName);
