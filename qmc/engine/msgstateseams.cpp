// msgstateseams.cpp: the stand-in of the continuation message's text state.
#include "engine/msgstateseams.h"

ENGMSGSTATESEAMS g_engMsgStateSeams{};

// SEAM: see msgstateseams.h.
const ENGMSGSTATE* EngContinuationState()
{
    return g_engMsgStateSeams.fPresent ? &g_engMsgStateSeams.state : nullptr;
}
