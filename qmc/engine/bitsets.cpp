// bitsets.cpp: bit sets over 32-bit words on the engine heap, and the default compatibility
// option sets.
#include "engine/bitsets.h"

#include "engine/engstate.h"
#include "platform/win/heap.h"

#include <cstring>

namespace {

// Keeps sets of flags as words on the engine heap that grow on demand. Single-bit reads and writes
// check the index against the bit count, range writes clip to it, and both write paths end in one
// unchecked helper. Growth allocates only when the capacity is used up. The compatibility sets are
// built by growing four empty sets, then setting the default bits.
constexpr DWORD kWordBits = 32;

DWORD WordsFor(DWORD cBits)
{
    // Rounds up: 33 bits give (33 + 31) / 32 = 2 words.
    return (cBits + kWordBits - 1) / kWordBits;
}

// Does no range check, so callers must keep iBit below cBits. Bit 37 is mask 0x20 in word 1.
void PutBit(SYSBITSET* pSet, DWORD iBit, int value)
{
    const DWORD mask = DWORD(1) << (iBit % kWordBits);
    if (value == 1)
        pSet->pdw[iBit / kWordBits] |= mask;
    else
        pSet->pdw[iBit / kWordBits] &= ~mask;
}

}  // namespace

// Overwrites the record without freeing, so *pSet must not own words on entry.
SYSBITSET* SysBitSetCreate(SYSBITSET* pSet, LONG count, DWORD fill)
{
    *pSet = SYSBITSET{};
    if (count <= 0)
        return pSet;
    const DWORD cWords = WordsFor(DWORD(count));
    auto* pdw = static_cast<DWORD*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cWords * sizeof(DWORD)));
    if (pdw == nullptr)
        return pSet;
    pSet->pdw = pdw;
    pSet->cBits = DWORD(count);
    pSet->cCapacity = cWords * kWordBits;
    pSet->cbSize = cWords * sizeof(DWORD);
    // Only the low byte of fill counts, and only 1 sets bits: a fill of 0x100 or 2 leaves them
    // clear.
    if (BYTE(fill) != 0)
        SysBitSetAssignRange(pSet, 0, count, BYTE(fill));
    return pSet;
}

int SysBitSetAssign(SYSBITSET* pSet, LONG iBit, int value)
{
    if (iBit < 0 || DWORD(iBit) >= pSet->cBits)
        return 0;
    PutBit(pSet, DWORD(iBit), value);
    return 1;
}

void SysBitSetAssignRange(SYSBITSET* pSet, LONG first, LONG count, int value)
{
    // Computed in 64 bits so that a large first plus count cannot wrap past the set's end.
    const long long from = first < 0 ? 0 : first;
    // Uses the unclipped first, so first -3 with count 5 touches only bits 0 and 1.
    long long to = static_cast<long long>(first) + count;
    if (to > static_cast<long long>(pSet->cBits))
        to = pSet->cBits;
    for (long long i = from; i < to; ++i)
        PutBit(pSet, DWORD(i), value);
}

int SysBitSetTest(const SYSBITSET* pSet, LONG iBit)
{
    if (iBit < 0 || DWORD(iBit) >= pSet->cBits)
        return 0;
    return (pSet->pdw[DWORD(iBit) / kWordBits] >> (DWORD(iBit) % kWordBits)) & 1;
}

bool SysBitSetRangeIs(const SYSBITSET* pSet, LONG start, LONG count, int value)
{
    if (start < 0 || count < 0 || static_cast<long long>(start) + count > static_cast<long long>(pSet->cBits))
        return false;
    for (LONG i = start; i < start + count; ++i) {
        // Any non-zero value means set here, whereas the assigning functions take only 1 as set.
        if (SysBitSetTest(pSet, i) != (value != 0 ? 1 : 0))
            return false;
    }
    return true;
}

int SysBitSetGrow(SYSBITSET* pSet, DWORD cExtra, int value)
{
    // Keeps the new count low enough that the rounding in WordsFor cannot wrap.
    if (cExtra > 0xFFFFFFFFu - kWordBits - pSet->cBits)
        return 0;
    const DWORD cNew = pSet->cBits + cExtra;
    if (cNew > pSet->cCapacity) {
        const DWORD cWords = WordsFor(cNew);
        auto* pdw = static_cast<DWORD*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cWords * sizeof(DWORD)));
        if (pdw == nullptr)
            return 0;
        if (pSet->pdw != nullptr)
            std::memcpy(pdw, pSet->pdw, WordsFor(pSet->cBits) * sizeof(DWORD));
        EngHeapFree(pSet->pdw);
        pSet->pdw = pdw;
        pSet->cCapacity = cWords * kWordBits;
        pSet->cbSize = cWords * sizeof(DWORD);
    }
    const DWORD cOld = pSet->cBits;
    // The count must rise before the fill, which clips at cBits and would otherwise skip the new
    // bits.
    pSet->cBits = cNew;
    SysBitSetAssignRange(pSet, LONG(cOld), LONG(cExtra), value);
    return 1;
}

void SysBitSetFree(SYSBITSET* pSet)
{
    EngHeapFree(pSet->pdw);
    *pSet = SYSBITSET{};
}

int SysBitSetArrayNew(SYSBITSET sets[kSysCompatSets], DWORD cBits)
{
    // All four are emptied first, so that a failure midway never frees a garbage pointer.
    for (int i = 0; i < kSysCompatSets; ++i)
        sets[i] = SYSBITSET{};
    for (int i = 0; i < kSysCompatSets; ++i) {
        if (SysBitSetGrow(&sets[i], cBits, 0))
            continue;
        SysBitSetArrayFree(sets);
        return 0;
    }
    return 1;
}

int SysCompatibilityDefaults(SYSBITSET sets[kSysCompatSets])
{
    if (!SysBitSetArrayNew(sets, kSysCompatBits))
        return 0;
    // The results can be ignored: these indexes all lie below the six bits just made.
    SysBitSetAssign(&sets[1], 0, 1);
    SysBitSetAssign(&sets[1], 5, 1);
    SysBitSetAssign(&sets[2], 1, 1);
    SysBitSetAssign(&sets[2], 3, 1);
    SysBitSetAssign(&sets[2], 4, 1);
    return 1;
}

void SysBitSetArrayFree(SYSBITSET sets[kSysCompatSets])
{
    for (int i = 0; i < kSysCompatSets; ++i)
        SysBitSetFree(&sets[i]);
}
