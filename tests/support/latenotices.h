// latenotices.h: the late notices a test's engine work queued.
#pragma once

#include "engine/latenotices.h"

#include <vector>

// The late notices queued, oldest first; the list is emptied.
inline std::vector<DWORD> TakeLateNotices()
{
    std::vector<DWORD> v;
    DWORD dwCode = 0;
    WORD cb = 0;
    while (EngLateNoticePop(0, nullptr, &cb, &dwCode) != 0)
        v.insert(v.begin(), dwCode);
    return v;
}
