// resetdefaults.cpp: the reset table of document defaults and the routines of its rows.
#include "engine/resetdefaults.h"

#include "engine/engstate.h"
#include "engine/outlinepackets.h"

namespace {

// In the order the groups are restored; the owners of further default blocks add their rows.
constexpr ENGRESETDEF kResetTable[] = {
    {kEngResetMarkers, EngResetMarkerDefaults},
    {kEngResetCounters, EngResetClearPair},
    {kEngResetLayout, EngResetLayoutDefaults},
    {kEngResetCounters, EngResetCounterPair},
    {kEngResetScan, EngResetScanDefaults},
    {kEngResetFonts, EngResetFontDefaults},
    {kEngResetOutline, EngResetOutlineDefaults},
    {kEngResetTail, EngResetTailDefaults},
    {kEngResetEnd, nullptr},
};

}  // namespace

void EngResetMarkerDefaults()
{
    EngMarkTableInit(&g_eng.pfx.marks);
}

// The fields of these groups are not in the engine state yet: nothing to restore until their
// owners add them.
void EngResetClearPair() {}
void EngResetLayoutDefaults() {}
void EngResetCounterPair() {}
void EngResetScanDefaults() {}
void EngResetFontDefaults() {}
void EngResetTailDefaults() {}

void EngResetOutlineDefaults()
{
    (void)EngSetCurrentOutline(0);
}

const ENGRESETDEF* EngResetTable()
{
    return kResetTable;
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
