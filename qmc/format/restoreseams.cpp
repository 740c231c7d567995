// restoreseams.cpp: stand-ins for the handlers and neighbours of the backward restore (see
// restoreseams.h).
#include "format/restoreseams.h"

#include "engine/seamlog.h"
#include "format/handlers/backward.h"

// SEAM: see restoreseams.h. The handlers of format/handlers/ take their codes back already.
int FmtCodeHandlerBack(WORD wCode, BYTE* pFlags, BYTE* pData)
{
    int iKind = 0;
    if (FmtHandlerBack(wCode, pFlags, pData, &iKind))
        return iKind;
    EngSeamRecord("FmtCodeHandlerBack", wCode);
    return 0;
}

// SEAM: see restoreseams.h.
void FmtRestoreNotice(BYTE bNotice, WORD wCode)
{
    EngSeamRecord("FmtRestoreNotice", LONG(bNotice) << 16 | wCode);
}
