// proofrun.cpp: stand-ins of the proofing layer's answers to the engine's proofing steps.
#include "tools/proofrun.h"

#include "engine/seamlog.h"
#include "format/codestep.h"

PRFRUNSEAMS g_prfRunSeams{};

// SEAM: see proofrun.h.
int PrfCloseStretch(PRFRUN* pRun)
{
    EngSeamRecord("PrfCloseStretch", pRun->bTools);
    return g_prfRunSeams.iCloseStretch;
}

// SEAM: see proofrun.h.
void PrfTellBoxMask(PRFRUN* pRun)
{
    EngSeamRecord("PrfTellBoxMask", pRun->bTools);
}

// SEAM: see proofrun.h.
void EdtProofWordStep()
{
    EngSeamRecord("EdtProofWordStep", g_prfRunSeams.lWordStep);
    for (LONG n = g_prfRunSeams.lWordStep; n > 0; --n)
        (void)FmtCodeAdvance();
    for (LONG n = g_prfRunSeams.lWordStep; n < 0; ++n)
        (void)FmtCodeRetreat();
}
