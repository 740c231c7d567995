// boxquery.cpp: stand-in of the box queries.
#include "boxes/boxquery.h"

#include "engine/seamlog.h"

BOXQUERYSEAMS g_boxQuerySeams{};

// SEAM: records the number and answers what a test's value function gives, else nothing; the box
// engine will answer for the box.
TOKENPARAM* BoxRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount, int /*nSelector*/)
{
    EngSeamRecord("BoxRunEnvQuery", wNumber);
    if (pnCount != nullptr)
        *pnCount = 0;
    if (g_boxQuerySeams.pfnAnswer != nullptr && pnCount != nullptr)
        return g_boxQuerySeams.pfnAnswer(wNumber, pArgs, nArgs, pnCount);
    return nullptr;
}
