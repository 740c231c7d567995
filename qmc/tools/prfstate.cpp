// prfstate.cpp: the proofing state and the stand-in request for tools.
#include "tools/prfstate.h"

PRFSTATE g_prfState{};
PRFTOOLSEAMS g_prfToolSeams{};

// SEAM: see prfstate.h.
int PrfRequestProofTools(PRFSTATE* pState)
{
    ++g_prfToolSeams.cRequests;
    g_prfToolSeams.bLastOnDemand = pState != nullptr ? pState->bOnDemand : 0;
    return g_prfToolSeams.nRequestAnswer;
}
