// restoreseams.cpp: stand-ins for the handlers and neighbours of the backward restore (see
// restoreseams.h).
#include "format/restoreseams.h"

#include "engine/seamlog.h"

// SEAM: see restoreseams.h.
int FmtCodeHandlerBack(WORD wCode, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("FmtCodeHandlerBack", wCode);
    return 0;
}

// SEAM: see restoreseams.h.
void FmtRestoreNotice(BYTE bNotice, WORD wCode)
{
    EngSeamRecord("FmtRestoreNotice", LONG(bNotice) << 16 | wCode);
}

// SEAM: see restoreseams.h.
void FmtSubcodeStepBack(BYTE bType, const BYTE* /*p*/, UINT /*cb*/)
{
    EngSeamRecord("FmtSubcodeStepBack", bType);
}
