// pfxcache.cpp: the cache of decoded packet headers in the packets' cache slots and the list
// of styles and outline definitions, anchored in a sentinel entry in the slot of id 0.
#include "engine/pfxcache.h"

#include "engine/textpackets.h"

#include "engine/engstate.h"
#include "engine/heapnodes.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <cstring>

namespace {

bool IsListedType(int nType)
{
    return nType == kPfxTypeStyle || nType == kPfxTypeOutline;
}

// Copies a name of 16-bit characters from offset lAt of a packet of cb bytes: up to its
// terminator, the end of the packet or 20 characters, whichever comes first. A packet from a
// file may lack the terminator or end inside the name; the name is then cut there.
void DecodeName(const BYTE* p, LONG cb, LONG lAt, WCHAR16* pszName)
{
    size_t i = 0;
    for (LONG at = lAt; i < kPfxNameChars && at + 1 < cb; at += 2) {
        const WCHAR16 ch = WdsGetU16(p + at);
        if (ch == 0)
            break;
        pszName[i++] = ch;
    }
    pszName[i] = 0;
}

// The header of a style: kind, flags and checksum must lie inside the packet.
bool DecodeStyle(PFXAREA* pArea, DWORD dwId, PFXCACHEENTRY& e)
{
    LONG cb = 0;
    const BYTE* p = lockPrefixData(pArea, dwId, 0, &cb);
    if (p == nullptr || cb < kStyleHeaderAt + 2)
        return false;
    e.bKind = p[kStyleKindAt];
    e.bFlags = p[kStyleFlagsAt];
    e.wHeader = WdsGetU16(p + kStyleHeaderAt);
    if (e.bKind == kStyleKindNameless1 || e.bKind == kStyleKindNameless2)
        return true;
    DecodeName(p, cb, kStyleNameAt, e.szName);
    return true;
}

bool DecodeOutline(PFXAREA* pArea, DWORD dwId, PFXCACHEENTRY& e)
{
    LONG cb = 0;
    const BYTE* p = lockPrefixData(pArea, dwId, 0, &cb);
    if (p == nullptr || cb < kOutlineHeaderAt + 2)
        return false;
    e.bKind = kPfxKindOutline;
    e.bFlags = p[kOutlineFlagsAt];
    e.wHeader = WdsGetU16(p + kOutlineHeaderAt);
    if (e.bFlags == kPfxOutlineNameless)
        return true;
    DecodeName(p, cb, kOutlineNameAt, e.szName);
    return true;
}

// Box and table styles are always written with a child list; their name is read elsewhere,
// from the whole packet.
bool DecodeBox(PFXAREA* pArea, DWORD dwId, BYTE bType, PFXCACHEENTRY& e)
{
    BYTE ab[2] = {};
    if (readPrefixData(pArea, dwId, 0, ab, 2) != 2)
        return false;
    const LONG lFlagsAt = 2 * LONG(WdsGetU16(ab)) + kBoxFlagsBase;
    BYTE bFlags = 0;
    if (readPrefixData(pArea, dwId, lFlagsAt, &bFlags, 1) != 1)
        return false;
    e.bKind = bType;
    e.bFlags = bFlags;
    e.wHeader = 0;
    return true;
}

PFXCACHEENTRY* NewEntry()
{
    return static_cast<PFXCACHEENTRY*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(PFXCACHEENTRY)));
}

// The sentinel of the bound area's list, or null when there is none yet.
PFXCACHEENTRY* Sentinel()
{
    void* p = nullptr;
    if (getPrefixCache(PfxBoundArea(), kPfxNoId, &p) != 0)
        return nullptr;
    return static_cast<PFXCACHEENTRY*>(p);
}

// Links a new entry in next to the sentinel, making the sentinel first when the area has
// none. False (nothing linked, no sentinel made) when the slot of id 0 cannot be read or the
// sentinel cannot be had.
bool LinkNamed(PFXAREA* pArea, PFXCACHEENTRY* e)
{
    void* p = nullptr;
    if (getPrefixCache(pArea, kPfxNoId, &p) != 0)
        return false;
    auto* s = static_cast<PFXCACHEENTRY*>(p);
    if (s == nullptr) {
        s = NewEntry();
        if (s == nullptr)
            return false;
        s->lPosition = -1;
        if (setPrefixCache(pArea, kPfxNoId, s, PfxCacheReleaseEntry) != 0) {
            EngHeapFree(s);
            return false;
        }
    }
    e->pPrev = s->pPrev;
    e->pNext = s;
    if (s->pPrev != nullptr)
        s->pPrev->pNext = e;
    s->pPrev = e;
    return true;
}

}  // namespace

int PfxCacheDecode(PFXCACHEENTRY* pEntry, DWORD dwId)
{
    PFXAREA* pArea = PfxBoundArea();
    const int nType = getPrefixType(pArea, dwId);
    // Type 0 is no packet; a retired packet counts as empty even when it still holds data.
    if (nType == 0 || nType == kPfxRetiredType)
        return 1;
    PFXCACHEENTRY e{};
    bool bDecoded = true;
    if (nType == kPfxTypeStyle)
        bDecoded = DecodeStyle(pArea, dwId, e);
    else if (nType == kPfxTypeOutline)
        bDecoded = DecodeOutline(pArea, dwId, e);
    else if (PfxIsBoxType(nType))
        bDecoded = DecodeBox(pArea, dwId, BYTE(nType), e);
    if (!bDecoded)
        return 1;
    e.lPosition = -1;
    e.wId = WORD(dwId);
    *pEntry = e;
    return 0;
}

PFXCACHEENTRY* PfxCacheGet(DWORD dwId)
{
    dwId &= kPfxMaxId;
    if (dwId == kPfxNoId)
        return nullptr;
    PFXAREA* pArea = PfxBoundArea();
    void* p = nullptr;
    if (getPrefixCache(pArea, dwId, &p) != 0)
        return nullptr;
    if (p != nullptr)
        return static_cast<PFXCACHEENTRY*>(p);
    const int nType = getPrefixType(pArea, dwId);
    if (nType == kPfxRetiredType)
        return nullptr;
    PFXCACHEENTRY* e = NewEntry();
    if (e == nullptr)
        return nullptr;
    if (PfxCacheDecode(e, dwId) != 0) {
        EngHeapFree(e);
        return nullptr;
    }
    if (IsListedType(nType) && !LinkNamed(pArea, e)) {
        EngHeapFree(e);
        return nullptr;
    }
    if (setPrefixCache(pArea, dwId, e, PfxCacheReleaseEntry) != 0) {
        PfxCacheReleaseEntry(e);   // unlinks it again
        return nullptr;
    }
    return e;
}

void PfxCacheReleaseEntry(void* pEntry)
{
    if (pEntry == nullptr)
        return;
    auto* e = static_cast<PFXCACHEENTRY*>(pEntry);
    EngParkedTextFree(e->pParked);
    EngUnlinkFreeNode(e);
}

void PfxCacheDrop(DWORD dwId)
{
    dwId &= kPfxMaxId;
    if (dwId == kPfxNoId)
        return;
    PFXAREA* pArea = PfxBoundArea();
    void* p = nullptr;
    if (getPrefixCache(pArea, dwId, &p) != 0 || p == nullptr)
        return;
    // The services would call the old callback only when the packet goes: clear it first.
    if (setPrefixCache(pArea, dwId, nullptr, nullptr) != 0)
        return;
    PfxCacheReleaseEntry(p);
}

void PfxCacheRefresh(DWORD dwId)
{
    dwId &= kPfxMaxId;
    if (dwId == kPfxNoId)
        return;
    void* p = nullptr;
    if (getPrefixCache(PfxBoundArea(), dwId, &p) != 0)
        return;
    if (p == nullptr) {
        (void)PfxCacheGet(dwId);
        return;
    }
    auto* e = static_cast<PFXCACHEENTRY*>(p);
    const BYTE bWork = e->bWorkFlags;
    ENGPARKEDTEXT* pParked = e->pParked;
    PFXCACHEENTRY* pPrev = e->pPrev;
    PFXCACHEENTRY* pNext = e->pNext;
    if (PfxCacheDecode(e, dwId) != 0) {
        PfxCacheDrop(dwId);
        return;
    }
    e->bWorkFlags = bWork;
    e->pParked = pParked;
    e->pPrev = pPrev;
    e->pNext = pNext;
}

int PfxPacketHasFlag40(DWORD dwId)
{
    if ((dwId & kPfxMaxId) == kPfxNoId)
        return 0;
    const PFXCACHEENTRY* e = PfxCacheGet(dwId);
    return e != nullptr && (e->bFlags & kPfxFlag40) != 0 ? 1 : 0;
}

BYTE* PfxReadWholePacket(PFXAREA* pArea, DWORD dwId, LONG* plSize)
{
    if ((dwId & kPfxMaxId) == kPfxNoId)
        return nullptr;
    const LONG lSize = getPrefixSize(pArea, dwId);
    *plSize = lSize;
    if (lSize <= 0)
        return nullptr;
    auto* p = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, SIZE_T(lSize)));
    if (p == nullptr)
        return nullptr;
    if (readPrefixData(pArea, dwId, 0, p, lSize) != lSize) {
        EngHeapFree(p);
        return nullptr;
    }
    return p;
}

LONG PfxNamedPacketNameField(const BYTE* pPacket, LONG cbPacket, BYTE bFlags)
{
    if ((bFlags & kPfxFlagChildList) == 0)
        return 6;
    if (pPacket == nullptr || cbPacket < 2)
        return -1;
    return 2 * LONG(WdsGetU16(pPacket)) + 8;
}

PFXCACHEENTRY* PfxNamedNewest()
{
    const PFXCACHEENTRY* s = Sentinel();
    return s == nullptr ? nullptr : s->pPrev;
}

void PfxNamedResetPositions()
{
    for (PFXCACHEENTRY* e = PfxNamedNewest(); e != nullptr; e = e->pPrev)
        e->lPosition = -1;
}

BYTE* PfxNamedSnapshot(size_t* pcb)
{
    *pcb = 0;
    size_t cEntries = 0;
    for (const PFXCACHEENTRY* e = PfxNamedNewest(); e != nullptr; e = e->pPrev)
        ++cEntries;
    // A list holds at most one entry per id, so the count fits its 16 bits.
    const size_t cb = kPfxSnapshotHeader + cEntries * kPfxSnapshotRecord;
    auto* pTable = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, cb));
    if (pTable == nullptr)
        return nullptr;
    pTable[0] = BYTE(cEntries);
    pTable[1] = BYTE(cEntries >> 8);
    BYTE* r = pTable + kPfxSnapshotHeader;
    for (const PFXCACHEENTRY* e = PfxNamedNewest(); e != nullptr; e = e->pPrev, r += kPfxSnapshotRecord) {
        const DWORD dwPos = DWORD(e->lPosition);
        r[0] = BYTE(e->wId);
        r[1] = BYTE(e->wId >> 8);
        for (int i = 0; i < 4; ++i)
            r[2 + i] = BYTE(dwPos >> (8 * i));
    }
    *pcb = cb;
    return pTable;
}

int PfxNamedRestore(const BYTE* pSnapshot, size_t cb)
{
    if (pSnapshot == nullptr || cb < kPfxSnapshotHeader)
        return 0;
    const size_t cRecords = WdsGetU16(pSnapshot);
    PFXAREA* pArea = PfxBoundArea();
    int cWritten = 0;
    const BYTE* r = pSnapshot + kPfxSnapshotHeader;
    for (size_t i = 0; i < cRecords && size_t(r - pSnapshot) + kPfxSnapshotRecord <= cb; ++i, r += kPfxSnapshotRecord) {
        const WORD wId = WdsGetU16(r);
        if (getPrefixType(pArea, wId) != kPfxTypeStyle)
            continue;
        void* p = nullptr;
        if (getPrefixCache(pArea, wId, &p) != 0 || p == nullptr)
            continue;
        const DWORD dwPos = DWORD(r[2]) | (DWORD(r[3]) << 8) | (DWORD(r[4]) << 16) | (DWORD(r[5]) << 24);
        static_cast<PFXCACHEENTRY*>(p)->lPosition = LONG(dwPos);
        ++cWritten;
    }
    return cWritten;
}
