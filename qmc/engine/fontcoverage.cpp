// fontcoverage.cpp: character coverage and glyph lookup of attribute font records.
#include "engine/fontcoverage.h"

namespace {

// The entries (table) or bits (bitmap) a set takes by its coverage word; 0xFFFF counts the
// whole set only in a table.
UINT SetEntries(WORD wSet, UINT uSet, bool fTable)
{
    if (wSet == kFntSetNone)
        return 0;
    if (wSet == kFntSetAll)
        return fTable ? kFntCharSetSizes[uSet] : 0;
    return wSet;
}

}  // namespace

int FntCharCovered(const FNTCOVERAGE& rec, UINT uSet, WORD wChar)
{
    if (uSet >= kFntCharSets || rec.pBitmaps == nullptr)
        return 1;
    const WORD wSet = rec.awSets[uSet];
    if (wSet == kFntSetAll)
        return 1;
    if (wSet == kFntSetNone)
        return 0;
    const int nIndex = int(wChar) - int(rec.awBase[uSet]);
    if (nIndex < 0 || nIndex >= int(wSet))
        return 1;
    UINT uAt = kFntBitmapsAt;
    for (UINT s = 0; s < uSet; ++s)
        uAt += (SetEntries(rec.awSets[s], s, false) + 7) / 8;
    uAt += UINT(nIndex) / 8;
    if (uAt >= rec.cbBitmaps)
        return 1;
    return (rec.pBitmaps[uAt] >> (nIndex % 8) & 1) != 0 ? 0 : 1;
}

WORD FntMapChar(const FNTCOVERAGE& rec, UINT uSet, WORD wChar, WORD wValue)
{
    if (rec.pBitmaps != nullptr)
        return FntCharCovered(rec, uSet, wChar) == 0 ? wValue : 0;
    if (uSet >= kFntCharSets || rec.pTable == nullptr)
        return 0;
    const int nIndex = int(wChar) - int(rec.awBase[uSet]);
    if (nIndex < 0 || UINT(nIndex) >= SetEntries(rec.awSets[uSet], uSet, true))
        return 0;
    UINT uAt = kFntTableFirst;
    for (UINT s = 0; s < uSet; ++s)
        uAt += SetEntries(rec.awSets[s], s, true);
    uAt += UINT(nIndex);
    if (uAt >= rec.cTable)
        return 0;
    return rec.fWideTable ? static_cast<const WORD*>(rec.pTable)[uAt] : static_cast<const BYTE*>(rec.pTable)[uAt];
}
