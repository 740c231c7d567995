// boxtextseams.cpp: the stand-in of the box text measurement.
#include "format/boxtextseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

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
