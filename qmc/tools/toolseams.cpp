// toolseams.cpp: stand-ins of find and proofing services. Each records its call.
#include "tools/toolseams.h"

#include "engine/seamlog.h"
#include "core/token.h"
#include "core/tokdispatch.h"

BOOL g_fFndCaptureMode = FALSE;

// SEAM: records the number and answers -93; the proofing tools will run their commands.
int PrfRunToolCommand(WORD wNumber)
{
    EngSeamRecord("PrfRunToolCommand", wNumber);
    return kTokNotHandledHere;
}

// SEAM: records the number; find will keep the command's codes as its search text.
void FndCaptureCommand(CQMToken* pToken)
{
    EngSeamRecord("FndCaptureCommand", pToken->m_wNumber);
}

// SEAM: records the level and succeeds; the outline will be renumbered from it.
int FndApplyTreeLevel(int nLevel)
{
    EngSeamRecord("FndApplyTreeLevel", nLevel);
    return 0;
}

BOOL g_fPrfBridgeUsedTempFiles = FALSE;

// SEAM: records its call and answers g_fPrfBridgeUsedTempFiles; the proofing tools will free
// their bridge object and answer from its as-you-go and service flags.
BOOL PrfBridgeFree()
{
    EngSeamRecord("PrfBridgeFree");
    return g_fPrfBridgeUsedTempFiles;
}

// SEAM: see toolseams.h.
void ToolInvertMarkedBlocks(LONG lTop, LONG /*lHeight*/, BOOL /*fFirstOnly*/)
{
    EngSeamRecord("ToolInvertMarkedBlocks", lTop);
}
