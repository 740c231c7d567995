// insseams.cpp: what the SGML layer hears of code insertion (stand-ins).
#include "sgml/insseams.h"

#include "engine/seamlog.h"

// SEAM: see insseams.h.
void SgmReportInsertedCode(WORD wCode)
{
    EngSeamRecord("SgmReportInsertedCode", wCode);
}

// SEAM: see insseams.h.
int SgmCodeHook(BYTE bGroup, BYTE bSubgroup, UINT /*wSizeArg*/, const BYTE* /*pData*/)
{
    EngSeamRecord("SgmCodeHook", bGroup | (bSubgroup << 8));
    return 0;
}

// SEAM: see insseams.h.
void SgmPositionOnSubdoc(WORD wPacketId)
{
    EngSeamRecord("SgmPositionOnSubdoc", wPacketId);
}
