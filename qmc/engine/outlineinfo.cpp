// outlineinfo.cpp: the outline definition in effect at the cursor (see outlineinfo.h).
#include "engine/outlineinfo.h"

ENGOUTLINEINFOPROC g_pfnEngOutlineInfo = nullptr;

int StyOutlineCurrentInfo(STYOUTLINEINFO* pInfo)
{
    if (pInfo == nullptr || g_pfnEngOutlineInfo == nullptr)
        return 0;
    return g_pfnEngOutlineInfo(pInfo) != 0 ? 1 : 0;
}
