// boxtextseams.cpp: the stand-in of the box text content opener.
#include "format/boxtextseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/subdocopen.h"

// SEAM: see boxtextseams.h.
DOCSTATE* FmtTextContentOpen(WORD wTextId)
{
    EngSeamRecord("FmtTextContentOpen", wTextId);
    if (wTextId == 0)
        return nullptr;
    return EngSubDocOpenWithText(wTextId, kEngKindBoxContent);
}
