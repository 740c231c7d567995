// boxtextseams.cpp: the stand-ins of the box text measurement and the text content opener.
#include "format/boxtextseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/subdocopen.h"

FMTBOXTEXTSEAMS g_fmtBoxTextSeams{};

// SEAM: see boxtextseams.h.
void FmtMeasureBoxText(int nMode, WORD awOut[4])
{
    EngSeamRecord("FmtMeasureBoxText", nMode);
    for (int i = 0; i < 4; ++i)
        awOut[i] = g_fmtBoxTextSeams.awResult[i];
    if (g_eng.hDocCurrent != nullptr)
        g_eng.hDocCurrent->bPfxChange |= g_fmtBoxTextSeams.bSetPfxChange;
}

// SEAM: see boxtextseams.h.
DOCSTATE* FmtTextContentOpen(WORD wTextId)
{
    EngSeamRecord("FmtTextContentOpen", wTextId);
    if (wTextId == 0)
        return nullptr;
    return EngSubDocOpenWithText(wTextId, kEngKindBoxContent);
}
