// pfxidmap.cpp: the id translation table of a packet import.
#include "engine/pfxidmap.h"

#include "engine/engstate.h"
#include "engine/notices.h"
#include "platform/win/heap.h"

namespace {

constexpr WORD kNoticeOutOfMemory = 1;

// The header takes 4 bytes and each entry 6, so a table of 8 entries needs 52 bytes.
SIZE_T MapBytes(WORD wCapacity)
{
    return sizeof(PFXIDMAP) + SIZE_T(wCapacity) * sizeof(PFXIDMAPENTRY);
}

}  // namespace

PFXIDMAP* EngSmallTableAlloc(WORD wCapacity)
{
    // Zeroed memory leaves wUsed at 0, so only the capacity has to be set.
    auto* pMap = static_cast<PFXIDMAP*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, MapBytes(wCapacity)));
    if (pMap != nullptr)
        pMap->wCapacity = wCapacity;
    return pMap;
}

void PfxIdMapFree(PFXIDMAP** ppMap)
{
    if (*ppMap != nullptr)
        HeapFree(EngHeap(), 0, *ppMap);
    *ppMap = nullptr;
}

int PfxIdMapAdd(PFXIDMAP** ppMap, WORD wFrom, WORD wTo, WORD wFlags)
{
    // A table that could not grow is gone for the rest of the import: its notice was queued then.
    if (*ppMap == nullptr)
        return 1;
    PFXIDMAP* pMap = *ppMap;
    if (pMap != nullptr && pMap->wUsed == pMap->wCapacity) {
        // Added as UINT so the sum cannot wrap: a capacity of 65530 gives 65538, which no WORD can
        // hold and which is handled like a failed allocation.
        const UINT uGrown = UINT(pMap->wCapacity) + kPfxIdMapGrowth;
        void* pGrown = uGrown > 0xFFFF ? nullptr : HeapReAlloc(EngHeap(), 0, pMap, MapBytes(WORD(uGrown)));
        if (pGrown == nullptr) {
            // A failed HeapReAlloc leaves the old block allocated, so it is freed here. The
            // cleared pointer makes later calls return 1 without queuing another notice.
            PfxIdMapFree(ppMap);
            pMap = nullptr;
        } else {
            // The block may have moved, so entry pointers taken before this call are no longer
            // valid.
            pMap = *ppMap = static_cast<PFXIDMAP*>(pGrown);
            pMap->wCapacity = WORD(uGrown);
        }
    }
    if (pMap == nullptr) {
        (void)EngQueueNoticeCode(kNoticeOutOfMemory);
        return 1;
    }
    // Duplicates are not looked for; a second entry with the same wFrom stays hidden behind the
    // first in PfxIdMapLookup.
    PfxIdMapEntries(pMap)[pMap->wUsed++] = PFXIDMAPENTRY{wFrom, wTo, wFlags};
    return 0;
}

int PfxIdMapLookup(PFXIDMAP* pMap, WORD wFrom, WORD* pwTo)
{
    if (pMap == nullptr)
        return 0;
    const PFXIDMAPENTRY* pEntries = PfxIdMapEntries(pMap);
    // Entries stand in the order they were added, not sorted, hence the linear scan. A miss leaves
    // *pwTo untouched.
    for (WORD i = 0; i < pMap->wUsed; ++i) {
        if (pEntries[i].wFrom == wFrom) {
            *pwTo = pEntries[i].wTo;
            return 1;
        }
    }
    return 0;
}

void EngClearMapFlags()
{
    PFXIDMAP* pMap = g_eng.pImportMap;
    if (pMap == nullptr)
        return;
    PFXIDMAPENTRY* pEntries = PfxIdMapEntries(pMap);
    // The other bits stay: 0x0005 becomes 0x0004.
    for (WORD i = 0; i < pMap->wUsed; ++i)
        pEntries[i].wFlags &= WORD(~0x0001);
}
