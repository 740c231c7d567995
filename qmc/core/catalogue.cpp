// catalogue.cpp: lookups over the catalogue of automation names. Both directions are binary
// searches over the constant rows that the build makes from the command data.
#include "core/catalogue.h"

#include <algorithm>
#include <cstring>

// Translates automation names to 16-bit numbers and back, and sorts numbers into lists. A name
// search runs over the index table and reaches each row through it, while a number search runs
// over the rows directly. An entry's list is not stored but worked out from its number.
BOOL TokNameToNumber(LPCSTR pszName, WORD* pwNumber)
{
    if (pszName == nullptr)
        return FALSE;
    const WORD* pEnd = g_catByName + g_cCatEntries;
    // Finds the first name not below the one asked for, so the equality test after it decides. The
    // strcmp order must match the sorting of g_catByName.
    const WORD* p = std::lower_bound(g_catByName, pEnd, pszName, [](WORD i, LPCSTR psz) {
        return std::strcmp(g_catEntries[i].pszName, psz) < 0;
    });
    if (p == pEnd || std::strcmp(g_catEntries[*p].pszName, pszName) != 0)
        return FALSE;
    if (pwNumber != nullptr)
        *pwNumber = g_catEntries[*p].wNumber;
    return TRUE;
}

LPCSTR TokNumberToName(WORD wNumber)
{
    const CATENTRY* pEnd = g_catEntries + g_cCatEntries;
    const CATENTRY* p = std::lower_bound(g_catEntries, pEnd, wNumber,
                                         [](const CATENTRY& e, WORD w) { return e.wNumber < w; });
    if (p == pEnd || p->wNumber != wNumber)
        return nullptr;
    return p->pszName;
}

namespace {

struct CATRANGE {
    WORD wFirst;
    WORD wLast;
    CATLIST list;
};

// Both bounds are inclusive and no ranges overlap, so the order of rows is free: 0x8332 gives
// kCatTable4, 0x8333 kCatRange, and 0x047E falls in none.
const CATRANGE kCatRanges[] = {
    {0x0000, 0x047D, kCatProduct}, {0x4000, 0x4257, kCatQuery},   {0x8000, 0x80BF, kCatDialog},
    {0x80C0, 0x80FF, kCatTable1},  {0x8100, 0x823F, kCatTable2},  {0x8240, 0x8271, kCatOleVerb},
    {0x8272, 0x8332, kCatTable4},  {0x8333, 0x8491, kCatRange},   {0x8492, 0x85BD, kCatTable9},
    {0x85BE, 0x85FD, kCatTable10}, {0x85FE, 0x86C5, kCatTable11}, {0xA601, 0xA64B, kCatMenu},
    {0xC000, 0xC06C, kCatAppSetting},
};

} // namespace

CATLIST TokCatalogueListOf(WORD wNumber)
{
    for (const CATRANGE& r : kCatRanges) {
        if (wNumber >= r.wFirst && wNumber <= r.wLast)
            return r.list;
    }
    return kCatNone;
}

// Walks the whole catalogue on each call; kCatNone counts entries outside the ranges.
int TokCatalogueListCount(CATLIST list)
{
    return int(std::count_if(g_catEntries, g_catEntries + g_cCatEntries,
                             [list](const CATENTRY& e) { return TokCatalogueListOf(e.wNumber) == list; }));
}
