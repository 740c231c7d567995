// restoreseams.cpp: stand-ins for the handlers and neighbours of the backward restore (see
// restoreseams.h).
#include "format/restoreseams.h"

#include "engine/seamlog.h"
#include "format/breaks/linemeasure.h"
#include "format/handlers/backward.h"
#include "format/state/restoretables.h"

// SEAM: see restoreseams.h. The handlers of format/handlers/ take their codes back already.
int FmtCodeHandlerBack(WORD wCode, BYTE* pFlags, BYTE* pData)
{
    int iKind = 0;
    if (FmtHandlerBack(wCode, pFlags, pData, &iKind))
        return iKind;
    EngSeamRecord("FmtCodeHandlerBack", wCode);
    return 0;
}

// SEAM: see restoreseams.h. The page-settings notice is built: a margin, first-line indent or
// paragraph margin adjustment stepped back over has its value in force again, and the text area
// and the line limits follow it, as the forward handlers make them follow the code's value.
void FmtRestoreNotice(BYTE bNotice, WORD wCode)
{
    if (bNotice == kRnPage) {
        FmtSetLineLimits();
        return;
    }
    EngSeamRecord("FmtRestoreNotice", LONG(bNotice) << 16 | wCode);
}
