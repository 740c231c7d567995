// findcodeback.cpp: stand-in for the backward code search (see findcodeback.h).
#include "commands/findcodeback.h"

#include "engine/seamlog.h"
#include "engine/textstore.h"

// SEAM: see findcodeback.h.
int EdtFindCodeBack(WORD wCode)
{
    EngSeamRecord("EdtFindCodeBack", wCode);
    const DWORD dwStart = EngTextCursorOffset();
    while (EngTextStepBackRaw() != 0) {
        if (EngCodePeek() == wCode)
            return 0;
    }
    EngTextMoveRawTo(dwStart);
    return 1;
}
