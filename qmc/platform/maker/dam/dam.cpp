// dam.cpp: block memory: lists of fixed-size records in equal blocks, their block tables, the
// locked-block fields that callers step through, and copies between lists.
#include "platform/maker/dam/dam.h"

#include "platform/win/heap.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

namespace {

// The block table grows by this many entries at a time.
constexpr DWORD kDamTableStep = 16;

BYTE* DamRecordAt(const DAMLIST& h, DWORD iRecord)
{
    return h.ppBlocks[iRecord / h.cPerBlock] + size_t(iRecord % h.cPerBlock) * h.cbRecord;
}

size_t DamBlockBytes(const DAMLIST& h)
{
    return size_t(h.cPerBlock) * h.cbRecord;
}

// Records that the blocks allocated so far can hold.
DWORD DamCapacity(const DAMLIST& h)
{
    const uint64_t c = uint64_t(h.cBlocks) * h.cPerBlock;
    return c > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max() : DWORD(c);
}

// Makes record iRecord current and sets the bounds of its block, clipped to the records that
// exist. iRecord must be below the count.
void* DamSetCurrent(DAMLIST& h, DWORD iRecord)
{
    assert(iRecord < h.cRecords && "current record out of range");
    const DWORD iBlock = iRecord / h.cPerBlock;
    h.iCurrent = iRecord;
    h.iFirst = iBlock * h.cPerBlock;
    h.iLast = std::min<uint64_t>(uint64_t(h.iFirst) + h.cPerBlock - 1, h.cRecords - 1);
    h.pCurrent = DamRecordAt(h, iRecord);
    return h.pCurrent;
}

// After the count changed: the locked block's last index follows it, and a current record
// that no longer exists moves to the last record (or the lock goes with the last record).
void DamRefreshLock(DAMLIST& h)
{
    if (h.pCurrent == nullptr)
        return;
    if (h.cRecords == 0) {
        h.pCurrent = nullptr;
        h.iCurrent = h.iFirst = h.iLast = 0;
        return;
    }
    DamSetCurrent(h, std::min(h.iCurrent, h.cRecords - 1));
}

// Makes room in the block table for cMore further blocks. The table may move; its entries and
// every block stay. false when memory is refused (the table is then as it was).
bool DamReserveSlots(DAMLIST& h, DWORD cMore)
{
    const uint64_t cNeed = uint64_t(h.cBlocks) + cMore;
    if (cNeed <= h.cBlockSlots)
        return true;
    const uint64_t cSlots = (cNeed + kDamTableStep - 1) / kDamTableStep * kDamTableStep;
    if (cSlots > std::numeric_limits<DWORD>::max() / sizeof(BYTE*))
        return false;
    const SIZE_T cb = SIZE_T(cSlots * sizeof(BYTE*));
    void* p = h.ppBlocks == nullptr ? HeapAlloc(DamHeap(), 0, cb) : HeapReAlloc(DamHeap(), 0, h.ppBlocks, cb);
    if (p == nullptr)
        return false;
    h.ppBlocks = static_cast<BYTE**>(p);
    h.cBlockSlots = DWORD(cSlots);
    return true;
}

// Allocates cMore blocks at the end of the block table; all or none.
bool DamAddBlocks(DAMLIST& h, DWORD cMore)
{
    if (!DamReserveSlots(h, cMore))
        return false;
    for (DWORD i = 0; i < cMore; ++i) {
        BYTE* pBlock = static_cast<BYTE*>(HeapAlloc(DamHeap(), HEAP_ZERO_MEMORY, DamBlockBytes(h)));
        if (pBlock == nullptr) {
            while (i-- > 0)
                HeapFree(DamHeap(), 0, h.ppBlocks[--h.cBlocks]);
            return false;
        }
        h.ppBlocks[h.cBlocks++] = pBlock;
    }
    return true;
}

// Frees the blocks from block index cKeepBlocks on.
void DamFreeBlocksFrom(DAMLIST& h, DWORD cKeepBlocks)
{
    while (h.cBlocks > cKeepBlocks)
        HeapFree(DamHeap(), 0, h.ppBlocks[--h.cBlocks]);
}

DWORD DamBlocksFor(const DAMLIST& h, DWORD cRecords)
{
    return DWORD((uint64_t(cRecords) + h.cPerBlock - 1) / h.cPerBlock);
}

// Appends one record: a copy of pSource, or zeros. Null when memory is refused.
void* DamAppend(DAMLIST& h, const void* pSource)
{
    if (h.cbRecord == 0 || h.cRecords == std::numeric_limits<DWORD>::max())
        return nullptr;
    if (h.cRecords >= DamCapacity(h) && !DamAddBlocks(h, 1))
        return nullptr;
    BYTE* p = DamRecordAt(h, h.cRecords++);
    if (pSource != nullptr)
        std::memcpy(p, pSource, h.cbRecord);
    else
        std::memset(p, 0, h.cbRecord);
    DamRefreshLock(h);
    return p;
}

}  // namespace

HANDLE DamHeap()
{
    static HANDLE s_hHeap = HeapCreate(0, 0, 0);
    return s_hHeap;
}

BOOL DAMinit(DAMLIST* h, DWORD cbRecord, DWORD cbBlock)
{
    if (h == nullptr || cbRecord == 0)
        return FALSE;
    *h = DAMLIST{};
    h->cbRecord = cbRecord;
    h->cbBlock = cbBlock;
    h->cPerBlock = std::max<DWORD>(1, cbBlock / cbRecord);
    return TRUE;
}

DAMLIST* DAMalloc(DWORD cbRecord, DWORD cbBlock)
{
    if (cbRecord == 0)
        return nullptr;
    auto* h = static_cast<DAMLIST*>(HeapAlloc(DamHeap(), 0, sizeof(DAMLIST)));
    if (h == nullptr)
        return nullptr;
    DAMinit(h, cbRecord, cbBlock);
    return h;
}

void DAMfree(DAMLIST* h)
{
    if (h == nullptr)
        return;
    DAMreset(h);
    HeapFree(DamHeap(), 0, h);
}

void DAMreset(DAMLIST* h)
{
    if (h == nullptr)
        return;
    DamFreeBlocksFrom(*h, 0);
    HeapFree(DamHeap(), 0, h->ppBlocks);
    h->ppBlocks = nullptr;
    h->cBlockSlots = 0;
    h->cRecords = 0;
    h->iCurrent = h->iFirst = h->iLast = 0;
    h->pCurrent = nullptr;
}

void* DAMadd(DAMLIST* h, const void* pSource)
{
    if (h == nullptr)
        return nullptr;
    return DamAppend(*h, pSource);
}

BOOL DAMaddblk(DAMLIST* h, DWORD dwArg)
{
    if (h == nullptr || h->cbRecord == 0)
        return FALSE;
    if (!DamAddBlocks(*h, 1))
        return FALSE;
    h->dwBlockArg = dwArg;
    return TRUE;
}

BOOL DAMexp2blk(DAMLIST* h)
{
    if (h == nullptr || h->cBlocks == 0)
        return FALSE;
    const DWORD cNew = DamCapacity(*h);
    for (DWORD i = h->cRecords; i < cNew; ++i)
        std::memset(DamRecordAt(*h, i), 0, h->cbRecord);
    h->cRecords = std::max(h->cRecords, cNew);
    DamRefreshLock(*h);
    return TRUE;
}

BOOL DAMexpand(DAMLIST* h, const void* pSource, DWORD* pcRecords)
{
    if (h == nullptr || DamAppend(*h, pSource) == nullptr)
        return FALSE;
    if (pcRecords != nullptr)
        *pcRecords = h->cRecords;
    return TRUE;
}

namespace {
DWORD g_cDamLocks = 0;
}  // namespace

DWORD DamLockCalls()
{
    return g_cDamLocks;
}

void* DAMlock(DAMLIST* h, DWORD iRecord)
{
    ++g_cDamLocks;
    if (h == nullptr || iRecord >= h->cRecords)
        return nullptr;
    return DamRecordAt(*h, iRecord);
}

void* DAMlockVmem(DAMLIST* h, DWORD iRecord, void** ppRecord)
{
    void* p = DAMlock(h, iRecord);
    if (ppRecord != nullptr)
        *ppRecord = p;
    return p;
}

void* DAMlockx(DAMLIST* h, DWORD iRecord)
{
    if (h == nullptr || iRecord >= h->cRecords)
        return nullptr;
    return DamSetCurrent(*h, iRecord);
}

void* _DAMxlock(DAMLIST* h, DWORD iRecord)
{
    // Nothing is paged out, so leaving the old block needs no write-back.
    return DAMlockx(h, iRecord);
}

void* _DAMnext(DAMLIST* h)
{
    if (h == nullptr || h->pCurrent == nullptr || h->iCurrent + 1 >= h->cRecords)
        return nullptr;
    return DamSetCurrent(*h, h->iCurrent + 1);
}

void* _DAMprev(DAMLIST* h)
{
    if (h == nullptr || h->pCurrent == nullptr || h->iCurrent == 0 || h->iCurrent - 1 >= h->cRecords)
        return nullptr;
    return DamSetCurrent(*h, h->iCurrent - 1);
}

void* DAMnext(DAMLIST* h)
{
    return _DAMnext(h);
}

void* DAMprev(DAMLIST* h)
{
    return _DAMprev(h);
}

BOOL DAMunlock(DAMLIST* h, DWORD iRecord, DWORD fFlag)
{
    return h != nullptr && iRecord < h->cRecords;
}

BOOL DAMcopy(DAMLIST* h, DWORD iRecord, void* pDest)
{
    const void* p = DAMlock(h, iRecord);
    if (p == nullptr || pDest == nullptr)
        return FALSE;
    std::memcpy(pDest, p, h->cbRecord);
    return TRUE;
}

BOOL DAMreplace(DAMLIST* h, DWORD iRecord, const void* pSource)
{
    void* p = DAMlock(h, iRecord);
    if (p == nullptr || pSource == nullptr)
        return FALSE;
    std::memmove(p, pSource, h->cbRecord);
    return TRUE;
}

BOOL DAMtrunc(DAMLIST* h, DWORD cKeep)
{
    if (h == nullptr)
        return FALSE;
    if (cKeep >= h->cRecords)
        return TRUE;
    h->cRecords = cKeep;
    DamFreeBlocksFrom(*h, DamBlocksFor(*h, cKeep));
    DamRefreshLock(*h);
    return TRUE;
}

BOOL DAMcompress(DAMLIST* h, DWORD dwValue)
{
    if (h == nullptr)
        return FALSE;
    DamFreeBlocksFrom(*h, DamBlocksFor(*h, h->cRecords));
    if (h->cBlocks == 0) {
        HeapFree(DamHeap(), 0, h->ppBlocks);
        h->ppBlocks = nullptr;
        h->cBlockSlots = 0;
        return TRUE;
    }
    const DWORD cSlots = (h->cBlocks + kDamTableStep - 1) / kDamTableStep * kDamTableStep;
    if (cSlots >= h->cBlockSlots)
        return TRUE;
    void* p = HeapReAlloc(DamHeap(), 0, h->ppBlocks, SIZE_T(cSlots) * sizeof(BYTE*));
    if (p == nullptr)
        return FALSE;
    h->ppBlocks = static_cast<BYTE**>(p);
    h->cBlockSlots = cSlots;
    return TRUE;
}

BOOL DAMxfer(const DAMLIST* pSrcCopy, DAMLIST* hDest, DWORD iSrcFirst, DWORD iDest, DWORD cCount)
{
    if (pSrcCopy == nullptr || hDest == nullptr)
        return FALSE;
    if (pSrcCopy->cbRecord != hDest->cbRecord || hDest->cbRecord == 0)
        return FALSE;
    if (uint64_t(iSrcFirst) + cCount > pSrcCopy->cRecords || iDest > hDest->cRecords)
        return FALSE;
    if (cCount != 0 && pSrcCopy->ppBlocks == hDest->ppBlocks)
        return FALSE;   // the same blocks: records would be overwritten while they are read
    const uint64_t cEnd = uint64_t(iDest) + cCount;
    if (cEnd > std::numeric_limits<DWORD>::max())
        return FALSE;
    const DWORD cNeedBlocks = DamBlocksFor(*hDest, DWORD(cEnd));
    if (cNeedBlocks > hDest->cBlocks && !DamAddBlocks(*hDest, cNeedBlocks - hDest->cBlocks))
        return FALSE;
    for (DWORD i = 0; i < cCount; ++i)
        std::memcpy(DamRecordAt(*hDest, iDest + i), DamRecordAt(*pSrcCopy, iSrcFirst + i), hDest->cbRecord);
    hDest->cRecords = std::max(hDest->cRecords, DWORD(cEnd));
    DamRefreshLock(*hDest);
    return TRUE;
}
