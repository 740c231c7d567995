// rvclineseams.cpp: stand-ins of the reveal-codes line's bookkeeping for the engine's run
// routines.
#include "codes/rvclineseams.h"

#include "engine/seamlog.h"
#include "platform/win/wingdi.h"

RVCGAPS g_rvcGaps;

// SEAM: see rvclineseams.h.
RVCLINE* RvcLineStartNew(RVCLINE* pLine)
{
    EngSeamRecord("RvcLineStartNew");
    auto* pNew = new RVCLINE;
    pNew->rightLimit = pLine->rightLimit;
    pNew->wrap = pLine->wrap;
    pNew->next = pLine->next;
    pLine->next = pNew;
    return pNew;
}

void RvcLineFreeFollowing(RVCLINE* pLine)
{
    RVCLINE* p = pLine->next;
    pLine->next = nullptr;
    while (p != nullptr) {
        RVCLINE* pNext = p->next;
        delete p;
        p = pNext;
    }
}

// SEAM: see rvclineseams.h.
UINT RvcLineSplit(const RVCLINE* /*pLine*/, BYTE bSet, const BYTE* pBytes, UINT n, LONG lRoom, RVCWIDTHFN pfnWidth)
{
    EngSeamRecord("RvcLineSplit", LONG(n));
    const UINT uStep = bSet == 0 ? 1 : 2;
    UINT uFit = 0;
    while (uFit + uStep <= n && pfnWidth(bSet, pBytes, uFit + uStep) <= lRoom)
        uFit += uStep;
    return uFit;
}

// SEAM: see rvclineseams.h.
void RvcLineRegisterEnd(RVCLINE* pLine, LONG x)
{
    EngSeamRecord("RvcLineRegisterEnd", x);
    pLine->elementEnds.push_back(x);
}

// SEAM: see rvclineseams.h.
HDC RvcRunDC()
{
    static HDC s_hdc = CreateCompatibleDC(nullptr);
    return s_hdc;
}

// SEAM: see rvclineseams.h.
HGDIOBJ RvcRunFont(BYTE /*bSet*/)
{
    return GetStockObject(SYSTEM_FONT);
}
