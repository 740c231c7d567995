// proofrun.cpp: stand-ins of the proofing layer's answers to the engine's proofing steps.
#include "tools/proofrun.h"

#include "engine/seamlog.h"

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
int PrfPageDialog(PRFRUN* /*pRun*/)
{
    EngSeamRecord("PrfPageDialog", g_prfRunSeams.iPageDialog);
    return g_prfRunSeams.iPageDialog;
}
