// seamnames.h: the names of the stand-in calls logged since the last clear, oldest first, for
// the core tests that compare them with the calls a routine should make.
#pragma once

#include "support/seamcalls.h"

#include <string>
#include <vector>

inline std::vector<std::string> SeamNames()
{
    std::vector<std::string> names;
    for (const SEAMCALL& c : EngSeamCalls())
        names.emplace_back(c.pszName);
    return names;
}
