// seamlog.cpp: the call log of the stand-ins.
#include "core/seamlog.h"

namespace {

std::vector<SEAMCALL>& SeamLog()
{
    static std::vector<SEAMCALL> s_log;
    return s_log;
}

}  // namespace

void SeamNote(const char* pszName, long lArg)
{
    SeamLog().push_back({pszName, lArg});
}

const std::vector<SEAMCALL>& SeamCalls()
{
    return SeamLog();
}

std::vector<std::string> SeamCallNames()
{
    std::vector<std::string> names;
    for (const SEAMCALL& c : SeamLog())
        names.push_back(c.strName);
    return names;
}

int SeamCount(const char* pszName)
{
    int n = 0;
    // Names are compared by text, not by address; a name never noted gives 0.
    for (const SEAMCALL& c : SeamLog())
        n += c.strName == pszName ? 1 : 0;
    return n;
}

void SeamReset()
{
    SeamLog().clear();
}
