// seamcalls.cpp: the tests' recorder of calls into stand-ins.
#include "support/seamcalls.h"

#include <cstring>

namespace {

std::vector<SEAMCALL>& Calls()
{
    static std::vector<SEAMCALL> s_calls;
    return s_calls;
}

// A long session of edits must not grow the record without bound: the oldest half goes.
constexpr size_t kSeamCallsMax = 4096;

}  // namespace

void SeamRecorderInstall()
{
    EngSeamSetRecorder(&SeamRecorderAppend);
}

void SeamRecorderAppend(const char* pszName, LONG lValue)
{
    std::vector<SEAMCALL>& v = Calls();
    if (v.size() >= kSeamCallsMax)
        v.erase(v.begin(), v.begin() + kSeamCallsMax / 2);
    v.push_back({pszName, lValue});
}

const std::vector<SEAMCALL>& EngSeamCalls()
{
    return Calls();
}

void EngSeamCallsClear()
{
    Calls().clear();
}

LONG EngSeamLastValue(const char* pszName)
{
    LONG l = -1;
    for (const SEAMCALL& c : Calls())
        if (std::strcmp(c.pszName, pszName) == 0)
            l = c.lValue;
    return l;
}
