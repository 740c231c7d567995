// area.cpp: prefix areas and their packets: creating and removing packets, searches by type,
// use counts and cache slots.
#include "platform/maker/wds/internal.h"

#include "platform/win/heap.h"

#include <cstring>
#include <new>

namespace {

// The services run on the engine's thread only (as the engine does), so the list takes no lock.
PFXAREA* s_pLiveAreas = nullptr;           // every area not yet freed, newest first
DWORD s_dwNextSerial = 1;

// Ids are 16 bits wide, so the high half of the DWORD is dropped: 0x00120005 names packet 5, and
// 0x10000 becomes 0, which names no packet.
DWORD WdsId(DWORD dwId)
{
    return dwId & 0xFFFF;
}

// The lowest id without a packet, or 0 when all 65535 are taken. The scan starts at the hint,
// so that creating packets one after another does not walk the whole table each time.
DWORD WdsLowestFreeId(PFXAREA* pArea)
{
    // No id below the hint is free, because WdsRemovePacket lowers the hint to each smaller id it
    // frees. With ids 1 to 5 taken and the hint at 5, removing 3 sets it to 3, and the next new
    // packet gets id 3.
    DWORD dwId = pArea->dwFreeHint;
    while (dwId < pArea->dwBound && pArea->ppSlots[dwId] != nullptr)
        ++dwId;
    pArea->dwFreeHint = dwId;
    return dwId <= kPfxMaxId ? dwId : 0;
}

// Creates a packet under a free id.
DWORD WdsCreateAt(PFXAREA* pArea, DWORD dwId, BYTE bType, BYTE bFlags, LONG lSize)
{
    // The size is refused before the table grows, so a bad argument changes nothing in the area.
    if (lSize < 0) {
        commonerr = kWioErrBadArg;
        return 0;
    }
    if (!WdsEnsureSlots(pArea, dwId))
        return 0;
    PFXPACKET* pPacket = WdsNewPacket(bType, bFlags, lSize);
    if (pPacket == nullptr)
        return 0;
    // A new packet starts with one use, held by the caller; deletePrefix gives it back.
    pPacket->wUses = 1;
    WdsInsertPacket(pArea, dwId, pPacket);
    return dwId;
}

// Drops the packet when a drop has left it without any use.
void WdsRemoveIfUnused(PFXAREA* pArea, DWORD dwId, const PFXPACKET* pPacket)
{
    // Hidden uses keep a packet alive just as plain ones do, so both counts must be zero before it
    // goes.
    if (pPacket->wUses == 0 && pPacket->wHidden == 0)
        WdsRemovePacket(pArea, dwId);
}

bool WdsTypeIn(BYTE bType, const BYTE* pTypes, int nTypes)
{
    // kPfxAnyType is a wildcard in the list being searched for, not in the packet's own type.
    for (int i = 0; i < nTypes; ++i) {
        if (pTypes[i] == kPfxAnyType || pTypes[i] == bType)
            return true;
    }
    return false;
}

}  // namespace

// Blocks come zeroed from the process heap. A request for 0 bytes takes 1, so a null answer means
// failure and nothing else.
void* WdsAlloc(size_t cb)
{
    void* p = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, cb == 0 ? 1 : cb);
    if (p == nullptr)
        commonerr = kWioErrNoMemory;
    return p;
}

void* WdsReAlloc(void* p, size_t cb)
{
    // A null block is treated as a first allocation, which lets tables and data buffers start out
    // as null.
    if (p == nullptr)
        return WdsAlloc(cb);
    // On failure HeapReAlloc leaves the old block valid, so callers must keep their old pointer
    // until they have checked the answer.
    void* pNew = HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, p, cb == 0 ? 1 : cb);
    if (pNew == nullptr)
        commonerr = kWioErrNoMemory;
    return pNew;
}

void WdsFree(void* p)
{
    if (p != nullptr)
        HeapFree(GetProcessHeap(), 0, p);
}

PFXPACKET* WdsPacket(PFXAREA* pArea, DWORD dwId)
{
    // This is the common lookup by id. Slot 0 is never answered as a packet, and the test against
    // dwBound keeps the index inside the table.
    dwId = WdsId(dwId);
    if (pArea == nullptr || dwId == 0 || dwId >= pArea->dwBound)
        return nullptr;
    return pArea->ppSlots[dwId];
}

PFXAREA* WdsAreaFromSerial(DWORD dwSerial)
{
    // File records use 0 for no area, so it is answered without walking the list. A freed area has
    // left the list, so its serial finds null and not a dangling pointer.
    if (dwSerial == 0)
        return nullptr;
    for (PFXAREA* p = s_pLiveAreas; p != nullptr; p = p->pNextLive) {
        if (p->dwSerial == dwSerial)
            return p;
    }
    return nullptr;
}

bool WdsEnsureSlots(PFXAREA* pArea, DWORD dwId)
{
    // Call this before WdsInsertPacket, which writes the slot without checking. Growth from 0
    // slots gives 16, then 40, then 76, unless the wanted id needs more; the table stops at one
    // slot for each 16-bit id, slot 0 included.
    if (dwId < pArea->cSlots)
        return true;
    // Grow by half again, so a load that creates ids one by one does not copy the table each time.
    DWORD cNew = pArea->cSlots + pArea->cSlots / 2 + 16;
    if (cNew <= dwId)
        cNew = dwId + 1;
    if (cNew > kPfxMaxId + 1)
        cNew = kPfxMaxId + 1;
    void* p = WdsReAlloc(pArea->ppSlots, cNew * sizeof(PFXPACKET*));
    if (p == nullptr)
        return false;
    pArea->ppSlots = static_cast<PFXPACKET**>(p);
    // A null slot is what marks an id as free, so the added slots must be null before cSlots
    // covers them.
    for (DWORD i = pArea->cSlots; i < cNew; ++i)
        pArea->ppSlots[i] = nullptr;
    pArea->cSlots = cNew;
    return true;
}

void WdsInsertPacket(PFXAREA* pArea, DWORD dwId, PFXPACKET* pPacket)
{
    // dwBound is one past the highest id in use, and searches stop there. The free hint may stay
    // behind, since WdsLowestFreeId steps over taken ids.
    pArea->ppSlots[dwId] = pPacket;
    if (dwId >= pArea->dwBound)
        pArea->dwBound = dwId + 1;
}

void WdsRemovePacket(PFXAREA* pArea, DWORD dwId)
{
    // The id must already be masked to 16 bits and have a packet, because the slot is read
    // directly. Use counts are not looked at here.
    PFXPACKET* pPacket = pArea->ppSlots[dwId];
    pArea->ppSlots[dwId] = nullptr;
    if (dwId < pArea->dwFreeHint)
        pArea->dwFreeHint = dwId;
    // The bound falls past all empty slots at the top, not just this one: with ids 1, 2 and 7 in
    // use, removing 7 takes it from 8 to 3. It stops at 1 because slot 0 holds no packet.
    while (pArea->dwBound > 1 && pArea->ppSlots[pArea->dwBound - 1] == nullptr)
        --pArea->dwBound;
    // The packet is out of the table before its callback runs, so a callback that asks about
    // the id finds no packet.
    if (pPacket->pfnRelease != nullptr)
        pPacket->pfnRelease(pPacket->pCache);
    WdsFreePacket(pPacket);
}

PFXPACKET* WdsNewPacket(BYTE bType, BYTE bFlags, LONG cb)
{
    // The packet belongs to no area until WdsInsertPacket stores it, so a failed data allocation
    // can simply free the block.
    void* pBlock = WdsAlloc(sizeof(PFXPACKET));
    if (pBlock == nullptr)
        return nullptr;
    auto* pPacket = new (pBlock) PFXPACKET;
    pPacket->bType = bType;
    pPacket->bFlags = bFlags;
    if (cb > 0 && !WdsResizeData(pPacket, cb)) {
        WdsFree(pBlock);
        return nullptr;
    }
    return pPacket;
}

void WdsFreePacket(PFXPACKET* pPacket)
{
    if (pPacket == nullptr)
        return;
    // The release callback is not run here; WdsRemovePacket and freePrefixArea run it beforehand.
    // A packet whose data is still on demand gives back its hold on the source.
    WdsReleaseSrc(pPacket->pDemand);
    WdsFree(pPacket->pbData);
    pPacket->~PFXPACKET();
    WdsFree(pPacket);
}

// ---- Areas ------------------------------------------------------------------------------------

PFXAREA* newPrefixArea()
{
    void* pBlock = WdsAlloc(sizeof(PFXAREA));
    if (pBlock == nullptr)
        return nullptr;
    auto* pArea = new (pBlock) PFXAREA;
    pArea->dwSerial = s_dwNextSerial++;
    if (s_dwNextSerial == 0)
        s_dwNextSerial = 1;                    // 0 means no area in a file record
    // New areas go in at the head, and the links run both ways so that freePrefixArea can unlink
    // one without walking the list.
    pArea->pNextLive = s_pLiveAreas;
    if (s_pLiveAreas != nullptr)
        s_pLiveAreas->pPrevLive = pArea;
    s_pLiveAreas = pArea;
    return pArea;
}

void freePrefixArea(PFXAREA* pArea)
{
    if (pArea == nullptr)
        return;
    // Off the live list first: files and subfiles that refer to it find nothing from here on.
    if (pArea->pPrevLive != nullptr)
        pArea->pPrevLive->pNextLive = pArea->pNextLive;
    else
        s_pLiveAreas = pArea->pNextLive;
    if (pArea->pNextLive != nullptr)
        pArea->pNextLive->pPrevLive = pArea->pPrevLive;
    // Callbacks from the highest id down and id 0 last: the engine links its entries to the
    // sentinel in slot 0, and each entry's release unlinks itself from its neighbours.
    for (DWORD dwId = pArea->dwBound; dwId-- > 1;) {
        PFXPACKET* pPacket = pArea->ppSlots[dwId];
        if (pPacket == nullptr || pPacket->pfnRelease == nullptr)
            continue;
        const PFXRELEASEPROC pfn = pPacket->pfnRelease;
        pPacket->pfnRelease = nullptr;         // once only
        pfn(pPacket->pCache);
    }
    if (pArea->pfnRelease0 != nullptr) {
        const PFXRELEASEPROC pfn = pArea->pfnRelease0;
        pArea->pfnRelease0 = nullptr;
        pfn(pArea->pCache0);
    }
    // Packets are freed in a pass of their own, after all callbacks, so a callback that reaches a
    // neighbouring packet still finds it in memory. Empty slots are fine, as WdsFreePacket accepts
    // null.
    for (DWORD dwId = 1; dwId < pArea->cSlots; ++dwId)
        WdsFreePacket(pArea->ppSlots[dwId]);
    // This gives back the area's own hold on the source; the packets gave back theirs in the loop
    // above.
    WdsReleaseSrc(pArea->pLastSrc);
    WdsFree(pArea->ppSlots);
    pArea->~PFXAREA();
    WdsFree(pArea);
}

// ---- Search -----------------------------------------------------------------------------------

DWORD getPrefixList(PFXAREA* pArea, const BYTE* pTypes, int nTypes, DWORD dwFrom)
{
    if (pArea == nullptr || pTypes == nullptr || nTypes <= 0)
        return 0;
    // The search includes dwFrom itself, so a caller that wants the next match passes the last id
    // plus one. A start of 0 means from the first packet, and 0x10000 is masked to the same thing.
    dwFrom = WdsId(dwFrom);
    if (dwFrom == 0)
        dwFrom = 1;
    for (DWORD dwId = dwFrom; dwId < pArea->dwBound; ++dwId) {
        const PFXPACKET* pPacket = pArea->ppSlots[dwId];
        if (pPacket != nullptr && WdsTypeIn(pPacket->bType, pTypes, nTypes))
            return dwId;
    }
    return 0;
}

DWORD getPrefix(PFXAREA* pArea, BYTE bType, DWORD dwFrom)
{
    return getPrefixList(pArea, &bType, 1, dwFrom);
}

int getPrefixType(PFXAREA* pArea, DWORD dwId)
{
    // A missing packet answers 0, the same as a packet whose type byte is 0.
    const PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    return pPacket == nullptr ? 0 : pPacket->bType;
}

int getPrefixFlags(PFXAREA* pArea, DWORD dwId)
{
    const PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    return pPacket == nullptr ? 0 : pPacket->bFlags;
}

LONG getPrefixSize(PFXAREA* pArea, DWORD dwId)
{
    // The size is known even while the data is still on demand, so nothing is read from the file.
    // The answer -1 tells a missing packet from an empty one.
    const PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    return pPacket == nullptr ? -1 : pPacket->cbData;
}

LONG getPrefixCount(PFXAREA* pArea, DWORD dwId)
{
    if (pArea == nullptr)
        return 0;
    // Id 0 asks about the area instead of a packet: the answer is the highest id in use plus one,
    // so ids 1, 2 and 7 give 8, not 3.
    if (WdsId(dwId) == 0)
        return static_cast<LONG>(pArea->dwBound);
    const PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    return pPacket == nullptr ? 0 : pPacket->wUses;
}

LONG getHiddenPrefixCount(PFXAREA* pArea, DWORD dwId)
{
    const PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    return pPacket == nullptr ? 0 : pPacket->wHidden;
}

// ---- Change -----------------------------------------------------------------------------------

DWORD newPrefix(PFXAREA* pArea, BYTE bType, BYTE bFlags, LONG lSize)
{
    if (pArea == nullptr) {
        commonerr = kWioErrBadArg;
        return 0;
    }
    const DWORD dwId = WdsLowestFreeId(pArea);
    if (dwId == 0) {
        commonerr = kWioErrNoMemory;           // all 65535 ids are taken
        return 0;
    }
    return WdsCreateAt(pArea, dwId, bType, bFlags, lSize);
}

DWORD forceNewPrefix(PFXAREA* pArea, DWORD dwId, BYTE bType, BYTE bFlags, LONG lSize)
{
    dwId = WdsId(dwId);
    // An id that is already taken is refused, so an existing packet is never replaced by this
    // call.
    if (pArea == nullptr || dwId == 0 || WdsPacket(pArea, dwId) != nullptr) {
        commonerr = kWioErrBadArg;
        return 0;
    }
    return WdsCreateAt(pArea, dwId, bType, bFlags, lSize);
}

int setPrefixType(PFXAREA* pArea, DWORD dwId, int nType)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    // Only the low byte is kept, so 0x152 is stored as 0x52.
    pPacket->bType = static_cast<BYTE>(nType);
    return 0;
}

int setPrefixFlags(PFXAREA* pArea, DWORD dwId, int nFlags)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    pPacket->bFlags = static_cast<BYTE>(nFlags);
    return 0;
}

int setPrefixCount(PFXAREA* pArea, DWORD dwId, LONG lCount)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    // The counts are 16-bit, hence the range. Setting 0 here does not remove the packet; that
    // happens when deletePrefix or deleteHiddenPrefix drops the last use.
    if (pPacket == nullptr || lCount < 0 || lCount > 0xFFFF)
        return -1;
    pPacket->wUses = static_cast<WORD>(lCount);
    return 0;
}

int setHiddenPrefixCount(PFXAREA* pArea, DWORD dwId, LONG lCount)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr || lCount < 0 || lCount > 0xFFFF)
        return -1;
    pPacket->wHidden = static_cast<WORD>(lCount);
    return 0;
}

// ---- Uses -------------------------------------------------------------------------------------

int incrementPrefixCount(PFXAREA* pArea, DWORD dwId)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    // A full count is refused because wrapping to 0 would make a packet with 65535 uses look
    // unused.
    if (pPacket == nullptr || pPacket->wUses == 0xFFFF)
        return -1;
    ++pPacket->wUses;
    return 0;
}

int deletePrefix(PFXAREA* pArea, DWORD dwId)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr || pPacket->wUses == 0)
        return -1;
    --pPacket->wUses;
    // The id is masked again because WdsRemovePacket indexes the table with it. pPacket may be
    // freed by this call and must not be touched afterwards.
    WdsRemoveIfUnused(pArea, WdsId(dwId), pPacket);
    return 0;
}

int hidePrefix(PFXAREA* pArea, DWORD dwId)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr || pPacket->wUses == 0 || pPacket->wHidden == 0xFFFF)
        return -1;
    // One use moves from plain to hidden, so the total stays the same and the packet cannot become
    // unused. unhidePrefix is the reverse.
    --pPacket->wUses;
    ++pPacket->wHidden;
    return 0;
}

int unhidePrefix(PFXAREA* pArea, DWORD dwId)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr || pPacket->wHidden == 0 || pPacket->wUses == 0xFFFF)
        return -1;
    --pPacket->wHidden;
    ++pPacket->wUses;
    return 0;
}

int deleteHiddenPrefix(PFXAREA* pArea, DWORD dwId)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr || pPacket->wHidden == 0)
        return -1;
    --pPacket->wHidden;
    WdsRemoveIfUnused(pArea, WdsId(dwId), pPacket);
    return 0;
}

int addHiddenPrefixCount(PFXAREA* pArea, DWORD dwId, LONG n)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    // n may be negative. The sum is taken in 64 bits so that a large n cannot overflow before the
    // range check. Reaching 0 leaves the packet in place, unlike deleteHiddenPrefix.
    const int64_t llNew = static_cast<int64_t>(pPacket->wHidden) + n;
    if (llNew < 0 || llNew > 0xFFFF)
        return -1;
    pPacket->wHidden = static_cast<WORD>(llNew);
    return 0;
}

int deleteSinglePrefix(PFXAREA* pArea, DWORD dwId)
{
    if (WdsPacket(pArea, dwId) == nullptr)
        return -1;
    // The packet goes whatever its counts say, so ids still held elsewhere then name no packet.
    WdsRemovePacket(pArea, WdsId(dwId));
    return 0;
}

// ---- Cache slots --------------------------------------------------------------------------------

int getPrefixCache(PFXAREA* pArea, DWORD dwId, void** ppCache)
{
    // The output is cleared first, so a caller that ignores the result sees null and not an old
    // pointer. Failure is 1 here, but -1 in setPrefixCache.
    if (ppCache != nullptr)
        *ppCache = nullptr;
    if (pArea == nullptr || ppCache == nullptr)
        return 1;
    if (WdsId(dwId) == 0) {
        *ppCache = pArea->pCache0;
        return 0;
    }
    const PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr)
        return 1;
    *ppCache = pPacket->pCache;
    return 0;
}

int setPrefixCache(PFXAREA* pArea, DWORD dwId, void* pCache, PFXRELEASEPROC pfnRelease)
{
    if (pArea == nullptr)
        return -1;
    if (WdsId(dwId) == 0) {
        // Id 0 has no packet, so its cache pointer and callback live in the area itself and are
        // released by freePrefixArea.
        pArea->pCache0 = pCache;
        pArea->pfnRelease0 = pfnRelease;
        return 0;
    }
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    // The previous pointer is overwritten without running its callback; whoever replaces a cache
    // must deal with the old one first.
    pPacket->pCache = pCache;
    pPacket->pfnRelease = pfnRelease;
    return 0;
}
