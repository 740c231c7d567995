// seamlog.h: the one log that stand-ins of routines not built yet write their calls into, so
// that a test can see which neighbours a command reached, in order.
#pragma once

#include <string>
#include <vector>

struct SEAMCALL {
    std::string strName;   // the stand-in's routine name
    long lArg;             // its first numeric argument, or 0
};

// Appends one call.
void SeamNote(const char* pszName, long lArg = 0);
// Every call since the last reset, oldest first.
const std::vector<SEAMCALL>& SeamCalls();
// The names of the calls, oldest first.
std::vector<std::string> SeamCallNames();
// How often the named routine was called since the last reset.
int SeamCount(const char* pszName);
void SeamReset();
