// cmdstateseams.cpp: the stand-in command-state query.
#include "core/cmdstateseams.h"

#include "core/availability.h"
#include "core/token.h"

std::function<DWORD(WORD)> g_pfnTokStateSeam;

// SEAM: see cmdstateseams.h.
DWORD TokQueryCommandState(WORD wNumber)
{
    if (g_pfnTokStateSeam)
        return g_pfnTokStateSeam(wNumber);
    CQMToken tok(wNumber);
    return TokCheckAvailable(&tok) != 0 ? 0 : kTokStateUnavailable;
}
