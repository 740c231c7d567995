// groupseams.cpp: stand-ins for the block begin in a table and the paper-form service of the
// group-code rows (see groupseams.h).
#include "tables/groupseams.h"

#include "engine/seamlog.h"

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
