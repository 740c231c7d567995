// outlineinfoseams.cpp: the stand-in of the outline information at the cursor (see
// outlineinfoseams.h).
#include "engine/outlineinfoseams.h"

#include "engine/seamlog.h"

ENGOUTLINEINFOSEAM g_engOutlineInfo{};

// SEAM: see outlineinfoseams.h.
int StyOutlineCurrentInfo(STYOUTLINEINFO* pInfo)
{
    EngSeamRecord("StyOutlineCurrentInfo", g_engOutlineInfo.fPresent);
    if (g_engOutlineInfo.fPresent == FALSE)
        return 0;
    *pInfo = g_engOutlineInfo.info;
    return 1;
}
