// itemstate.cpp: the command-state query: availability and check state in one word.
#include "core/itemstate.h"

#include "bars/checkstate.h"
#include "core/availability.h"
#include "core/token.h"

std::function<DWORD(WORD)> g_pfnTokStateSeam;

DWORD TokQueryCommandState(WORD wNumber)
{
    if (g_pfnTokStateSeam)
        return g_pfnTokStateSeam(wNumber);
    CQMToken tok(wNumber);
    DWORD dwState = TokCheckAvailable(&tok) != 0 ? 0 : kTokStateUnavailable;
    // The check bits join the availability; a listed command without a rule adds nothing.
    const DWORD dwCheck = BarQueryCommandCheckNumber(wNumber);
    if (dwCheck != kBarCheckNoRule)
        dwState |= dwCheck;
    return dwState;
}
