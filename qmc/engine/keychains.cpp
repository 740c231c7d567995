// keychains.cpp: numbered sequences and chain marks over the entries of the key index.
#include "engine/keychains.h"

#include "engine/engstate.h"
#include "engine/keyindex.h"

#include <cstring>

namespace {

KEYRANGE Box(const WORD (&awLow)[kKeyWords], const WORD (&awHigh)[kKeyWords])
{
    KEYRANGE range{};
    std::memcpy(range.awLow, awLow, sizeof range.awLow);
    std::memcpy(range.awHigh, awHigh, sizeof range.awHigh);
    std::memcpy(range.awCur, awLow, sizeof range.awCur);
    return range;
}

WORD ChainDoc() { return WORD(kKeyChainClass + g_eng.doc.bDocNumber); }

}  // namespace

WORD EngKeyNextSequence(WORD a, WORD b, WORD c)
{
    KEYRANGE range = Box({a, b, c, 0}, {a, b, c, 0xFFFF});
    KEYRESULT result{};
    WORD wNext = 0;
    // The k-th entry delivered must carry k; the first that does not ends the count.
    while (EngKeyIndexNext(&range, &result) == kKeyNextFound) {
        if (result.awKey[3] != wNext)
            break;
        ++wNext;
        if (wNext == 0)
            break;   // all 65,536 numbers taken: the count has wrapped to 0
    }
    return wNext;
}

UINT EngKeyChainMark(WORD x, WORD wBits)
{
    const WORD k0 = ChainDoc();
    UINT cMarked = 0;
    // Each link names the next by id; a damaged chain may loop, so the ids bound the walk.
    for (UINT cSteps = 0; x != 0 && cSteps < 0xFFFF; ++cSteps) {
        KEYRANGE range = Box({k0, 0, 0, x}, {k0, 0, 0xFFFF, x});
        KEYRESULT result{};
        if (EngKeyIndexNext(&range, &result) != kKeyNextFound)
            break;
        BYTE* pEntry = result.pBlock + result.offEntry;
        KeyEntrySetFlags(pEntry, WORD(KeyEntryFlags(pEntry) | wBits));
        ++cMarked;
        x = result.awKey[2];
    }
    return cMarked;
}

void EngKeyChainClearMarks(WORD wBits)
{
    if (wBits == 0)
        wBits = kKeyChainMarks;
    const WORD k0 = ChainDoc();
    const WORD awLow[kKeyWords] = {k0, 0, 0, 0};
    const WORD awHigh[kKeyWords] = {k0, 0, 0xFFFF, 0xFFFF};
    EngKeyRangeClearFlags(awLow, awHigh, wBits, WORD(wBits | 0x8000));
}
