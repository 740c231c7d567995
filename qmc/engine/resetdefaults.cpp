// resetdefaults.cpp: the reset table of document defaults and the routines of its rows.
#include "engine/resetdefaults.h"

#include "engine/engstate.h"

namespace {

// In the order the groups are restored; the owners of further default blocks add their rows.
constexpr ENGRESETDEF kResetTable[] = {
    {kEngResetMarkers, EngResetMarkerDefaults},
    {kEngResetEnd, nullptr},
};

}  // namespace

void EngResetMarkerDefaults()
{
    EngMarkTableInit(&g_eng.pfx.marks);
}

void EngResetDefaultsFrom(const ENGRESETDEF* pTable, WORD wMask)
{
    for (const ENGRESETDEF* p = pTable; p->wMask != kEngResetEnd; ++p) {
        if ((p->wMask & wMask) == 0)
            continue;
        p->pfnReset();
    }
}

void EngResetDefaults(WORD wMask)
{
    EngResetDefaultsFrom(kResetTable, wMask);
}
