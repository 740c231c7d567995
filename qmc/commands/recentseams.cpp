// recentseams.cpp: the stand-in of the recent-file list (see recentseams.h).
#include "commands/recentseams.h"

#include "engine/seamlog.h"

// SEAM: see recentseams.h.
int CmdAddRecentFile(const QMFNAME* pName)
{
    EngSeamRecord("CmdAddRecentFile", pName != nullptr && pName->pValue != nullptr ? 1 : 0);
    return 1;
}
