// delseams.cpp: what the SGML element tree hears of deleted codes (stand-ins).
#include "sgml/delseams.h"

#include "engine/seamlog.h"

SGMDELSEAMS g_sgmDelSeams{};

// SEAM: see delseams.h.
void SgmMarkTreeDirty()
{
    EngSeamRecord("SgmMarkTreeDirty");
}

// SEAM: see delseams.h.
void SgmReportDeletedStructure(WORD wCode)
{
    EngSeamRecord("SgmReportDeletedStructure", wCode);
}

// SEAM: see delseams.h.
void SgmReportDeletedText(WORD wCode)
{
    EngSeamRecord("SgmReportDeletedText", wCode);
}

// SEAM: see delseams.h.
BOOL SgmIsTextCode(WORD /*wCode*/)
{
    return g_sgmDelSeams.fTextCode;
}
