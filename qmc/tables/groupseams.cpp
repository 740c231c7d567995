// groupseams.cpp: stand-ins for the table and paper-form services of the group-code rows (see
// groupseams.h).
#include "tables/groupseams.h"

#include "engine/seamlog.h"

int TblApplyTableCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("TblApplyTableCode");
    return 0;
}

int TblBlockBegin()
{
    EngSeamRecord("TblBlockBegin");
    return 0;
}

int PrnMatchPaperForm(BYTE* pDef)
{
    EngSeamRecord("PrnMatchPaperForm", pDef[0]);
    return 0;
}
