// keyrange.cpp: key boxes over the engine's key index: box test, stepping, and the clearing
// and deleting walks.
#include "dialogs/21/keyrange.h"

int EngKeyInRange(const WORD* pKey, const WORD* pLow, const WORD* pHigh)
{
    for (UINT i = 0; i < kKeyWords; ++i) {
        if (pKey[i] < pLow[i] || pKey[i] > pHigh[i])
            return 1;
    }
    return 0;
}

int EngKeyRangeStep(KEYRANGE* pRange)
{
    // Counted in 32 bits so that 0xFFFF + 1 exceeds a high word of 0xFFFF instead of wrapping.
    DWORD w[kKeyWords];
    for (UINT i = 0; i < kKeyWords; ++i)
        w[i] = pRange->awCur[i];
    w[kKeyWords - 1] += 1;
    // A word that jumps forward (raised to its low bound, or back to it with a carry) makes
    // every key with the old faster words smaller than the new one, so the faster words restart
    // at their low bounds; otherwise keys of the box between the old and new key would be
    // skipped.
    for (UINT i = kKeyWords - 1; i > 0; --i) {
        bool fRestart = false;
        if (w[i] < pRange->awLow[i]) {
            w[i] = pRange->awLow[i];
            fRestart = true;
        } else if (w[i] > pRange->awHigh[i]) {
            w[i] = pRange->awLow[i];
            w[i - 1] += 1;
            fRestart = true;
        }
        if (fRestart) {
            for (UINT j = i + 1; j < kKeyWords; ++j)
                w[j] = pRange->awLow[j];
        }
    }
    if (w[0] < pRange->awLow[0]) {
        w[0] = pRange->awLow[0];
        for (UINT j = 1; j < kKeyWords; ++j)
            w[j] = pRange->awLow[j];
    }
    if (w[0] > 0xFFFF) {
        pRange->fPastEnd = 1;
        w[0] = 0xFFFF;
    }
    for (UINT i = 0; i < kKeyWords; ++i)
        pRange->awCur[i] = WORD(w[i]);
    return pRange->fPastEnd != 0 || w[0] > pRange->awHigh[0] ? 1 : 0;
}

void EngKeyRangeClearFlags(const WORD* pLow, const WORD* pHigh, WORD wBits, WORD wMask)
{
    KEYRANGE range{};
    range.wMask = wMask;
    std::memcpy(range.awCur, pLow, sizeof range.awCur);
    std::memcpy(range.awLow, pLow, sizeof range.awLow);
    std::memcpy(range.awHigh, pHigh, sizeof range.awHigh);
    KEYRESULT result{};
    while (EngKeyIndexNext(&range, &result) == kKeyNextFound) {
        BYTE* pEntry = result.pBlock + result.offEntry;
        const WORD wFlags = KeyEntryFlags(pEntry);
        if ((wFlags & wBits) != 0)
            KeyEntrySetFlags(pEntry, WORD(wFlags & ~wBits));
    }
}

void EngKeyEntryDelete(const KEYRESULT* pResult)
{
    KEYRESULT seek{};
    std::memcpy(seek.awKey, pResult->awKey, sizeof seek.awKey);
    if (EngKeyIndexSeek(&seek) != 0)
        return;
    if (seek.bStatus != kKeyFound)
        return;
    EngKeyIndexRemoveEntry(seek.pBlock, seek.offEntry);
}

int EngKeyRangeDelete(KEYRANGE* pRange)
{
    // Each call of the walk seeks again from a current key already stepped past the entry it
    // answered, so removing that entry, the run after it, or its block leaves the walk sound.
    // A run takes entries whatever their flags, so a masked walk removes one entry at a time.
    KEYRESULT result{};
    int nStatus = kKeyNextFound;
    while ((nStatus = EngKeyIndexNext(pRange, &result)) == kKeyNextFound) {
        if (pRange->wMask == 0)
            EngKeyIndexDeleteRun(&result, pRange);
        else
            EngKeyIndexRemoveEntry(result.pBlock, result.offEntry);
        result.pBlock = nullptr;
    }
    return nStatus;
}
