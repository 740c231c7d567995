// reclists.cpp: the engine's record-list routines (stepping by index, counted records,
// rectangle lists, the numbered list, small heap records) and the paged byte buffer.
#include "engine/reclists.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/listtable.h"
#include "engine/fmtstaterec.h"
#include "engine/notices.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <limits>

// ---- Record lists ----------------------------------------------------------------------------

void* EngListRecord(DAMLIST* pList, DWORD iRecord)
{
    if (pList == nullptr)
        return nullptr;
    // Both ends of the range count as inside the locked block, and the range is consulted only
    // while pCurrent is non-null.
    if (pList->pCurrent != nullptr && iRecord >= pList->iFirst && iRecord <= pList->iLast) {
        // Signed distance: the index may lie before the current one.
        const ptrdiff_t dRecords = ptrdiff_t(iRecord) - ptrdiff_t(pList->iCurrent);
        // With 8-byte records, going from index 5 to index 2 moves the pointer by -3 x 8 = -24
        // bytes. iCurrent must change in the same step, because the next call measures its
        // distance from it.
        pList->pCurrent += dRecords * ptrdiff_t(pList->cbRecord);
        pList->iCurrent = iRecord;
        return pList->pCurrent;
    }
    if (pList->pCurrent != nullptr)
        return _DAMxlock(pList, iRecord);
    return DAMlockx(pList, iRecord);
}

ENGCOUNTEDREC* EngListLockCounted(WORD wIndex, DAMLIST* pList)
{
    if (wIndex == kEngNoRecord)
        return nullptr;
    auto* pRec = static_cast<ENGCOUNTEDREC*>(DAMlock(pList, wIndex));
    if (pRec == nullptr)
        return nullptr;
    // The test sees the count before the increment, so only the step from 0 to 1 reloads pWorking.
    // Later users share that pointer, even if pShared has changed meanwhile.
    if (pRec->cUses++ == 0) {
        pRec->pWorking = pRec->pShared;
        pRec->wIndex = wIndex;
    }
    // When a first use fails here the count returns to 0, so the next call reads pShared afresh.
    if (pRec->pWorking == nullptr) {
        --pRec->cUses;   // nothing to work on: the caller gets no use to release
        return nullptr;
    }
    return pRec;
}

bool EngRectsOverlap(const ENGRECT& a, const ENGRECT& b)
{
    // With strict compares, edges 0 to 10 and 10 to 20 do not overlap, since 10 < 10 fails. A
    // rectangle of zero width strictly inside another still counts as overlapping.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int EngRectListAdd(DAMLIST* pList, WORD left, WORD top, WORD right, WORD bottom)
{
    // A smaller record size would let the 8-byte store below run past its record.
    if (pList == nullptr || pList->cbRecord < sizeof(ENGRECT))
        return 0;
    if (DAMadd(pList, nullptr) == nullptr)
        return 0;
    auto* pRect = static_cast<ENGRECT*>(EngListRecord(pList, pList->cRecords - 1));
    if (pRect == nullptr) {
        // Left in place, the unfilled record would be read as a rectangle by later walks.
        DAMtrunc(pList, pList->cRecords - 1);
        return 0;
    }
    *pRect = {left, top, right, bottom};
    return 1;
}

namespace {

// Walks the rectangles of a list from record 0 with the stepping pattern of every record-list
// walker: pointer by one record inside the locked block, _DAMnext at its edge. fnVisit answers
// false to stop the walk.
template <typename FN>
void EngRectListWalk(DAMLIST* pList, FN fnVisit)
{
    if (pList == nullptr || pList->cRecords == 0 || pList->cbRecord < sizeof(ENGRECT))
        return;
    // Record 0 is asked for explicitly because earlier calls may have left any record current. The
    // walk moves the list's current record and does not restore it.
    const BYTE* p = static_cast<const BYTE*>(EngListRecord(pList, 0));
    while (p != nullptr) {
        ENGRECT rc;
        // Copying needs no particular alignment of the record, and takes just the first 8 bytes of
        // a larger one.
        std::memcpy(&rc, p, sizeof rc);
        if (!fnVisit(rc))
            return;
        // Index and pointer advance together, as EngListRecord relies on their agreement. In a
        // block holding 0 to 15, index 14 steps by pointer and index 15 goes through _DAMnext.
        if (pList->iCurrent + 1 <= pList->iLast) {
            ++pList->iCurrent;
            pList->pCurrent += pList->cbRecord;
            p = pList->pCurrent;
            continue;
        }
        p = static_cast<const BYTE*>(_DAMnext(pList));
    }
}

}  // namespace

int EngRectListMisses(DAMLIST* pList, WORD left, WORD top, WORD right, WORD bottom)
{
    const ENGRECT rcGiven{left, top, right, bottom};
    // This answer also stands for a null list or one whose records are too small, since the walk
    // then visits nothing.
    int nResult = 1;
    EngRectListWalk(pList, [&](const ENGRECT& rc) {
        if (!EngRectsOverlap(rc, rcGiven))
            return true;
        nResult = 0;
        return false;
    });
    return nResult;
}

int EngRectListClip(DAMLIST* pList, WORD left, WORD top, WORD right, WORD bottom)
{
    const ENGRECT rcGiven{left, top, right, bottom};
    bool fAny = false;
    ENGRECT rcKept{};
    EngRectListWalk(pList, [&](const ENGRECT& rc) {
        if (!EngRectsOverlap(rc, rcGiven))
            return true;
        ENGRECT rcLimits;
        EngCallHook(g_engHooks.pfnWrapLimits, rc, rcGiven, &rcLimits);
        // The first result is taken whole: minima against the zeroed rcKept would pin left and top
        // at 0.
        if (!fAny) {
            rcKept = rcLimits;
            fAny = true;
            return true;
        }
        // Limits {100, 50, 300, 200} and {80, 60, 250, 400} combine to {80, 50, 300, 400}.
        rcKept.left = std::min(rcKept.left, rcLimits.left);
        rcKept.top = std::min(rcKept.top, rcLimits.top);
        rcKept.right = std::max(rcKept.right, rcLimits.right);
        rcKept.bottom = std::max(rcKept.bottom, rcLimits.bottom);
        return true;
    });
    if (!fAny)
        return 0;
    // The engine's clip edges are written only after the walk, so the hook calls above run with
    // the previous edges still in place.
    g_eng.rcClip = rcKept;
    return 1;
}

namespace {

// The numbered list's records are two pointers; a block holds this many.
constexpr DWORD kEngNumberedPerBlock = 16;

}  // namespace

int EngNumberedListAppend(const ENGNUMBEREDSRC* pSource)
{
    if (pSource == nullptr || pSource->dwValue == 0)
        return 0;
    DAMLIST* pList = &g_eng.numberedList;
    // A record size of 0 marks a list not yet set up, so the set-up happens on the first append
    // that gets this far.
    if (pList->cbRecord == 0)
        DAMinit(pList, sizeof(ENGNUMBEREDREC), kEngNumberedPerBlock * sizeof(ENGNUMBEREDREC));
    if (pList->pCurrent == nullptr && !EngDamEnsureBlock(pList))
        return 0;   // EngDamEnsureBlock queued notice 1

    // The record after the current one is made before anything is filled, so that running out
    // of memory leaves the list as it was rather than with a filled record that the next
    // append would overwrite.
    if (pList->iCurrent + 1 >= pList->cRecords && !DAMexpand(pList, nullptr, nullptr)) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        return 0;
    }
    // If this allocation fails, the record made above stays as a spare after the current one, and
    // the next append finds it instead of expanding again.
    auto* pKey = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, kEngNumberedKeyBytes));
    if (pKey == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        return 0;
    }
    std::memcpy(pKey, pSource->key, kEngNumberedKeyBytes);
    const ENGNUMBEREDREC rec{nullptr, pKey};
    // From here the list record holds the only pointer to the key copy.
    std::memcpy(pList->pCurrent, &rec, sizeof rec);

    ++g_eng.wNumberedLast;
    g_fmt.lineListNumber = g_eng.wNumberedLast;
    // The current record is the slot the next append will fill, so it must move past the one just
    // written.
    if (pList->iCurrent + 1 <= pList->iLast) {
        ++pList->iCurrent;
        pList->pCurrent += pList->cbRecord;
    } else {
        _DAMnext(pList);   // the record after it exists, so this cannot fail
    }
    g_eng.bLineChange |= kEngLineChangeNumbered;
    return 1;
}

void EngFreeChainRecord(void** ppHolder)
{
    if (ppHolder == nullptr || *ppHolder == nullptr)
        return;
    void* pNode = *static_cast<void**>(*ppHolder);
    while (pNode != nullptr) {
        // The link lies inside the node, so it is read before the node is freed. The chain must
        // end in null.
        void* pNext = *static_cast<void**>(pNode);
        EngHeapFree(pNode);
        pNode = pNext;
    }
    EngHeapFree(*ppHolder);
    *ppHolder = nullptr;
}

void EngFreeRecordBlock(ENGBLOCKREC* pRecord)
{
    if (pRecord == nullptr)
        return;
    EngHeapFree(pRecord->pBlock);
    // Only the block goes; the record itself and its bKind stay with the caller.
    pRecord->pBlock = nullptr;
}

void* EngAllocZeroRecord()
{
    return HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kEngZeroRecordBytes);
}

// ---- Paged byte buffers ----------------------------------------------------------------------

int EngPagedAppend(BYTEPOOL* pBuf, const void* pSource, DWORD cb)
{
    // A page size of 0 would keep the page loop below from ever reaching its target, and the copy
    // would divide by it.
    if (pBuf == nullptr || pBuf->cbPage == 0)
        return 0;
    // The sum is taken in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in a DWORD and pass as a
    // short length.
    const uint64_t cbEnd = uint64_t(pBuf->cbUsed) + cb;
    if (cbEnd > std::numeric_limits<DWORD>::max())
        return 0;
    // With 4096-byte pages, two pages and 8000 bytes used, appending 500 needs 8500 > 8192, so one
    // page is added; appending 192 adds none.
    while (uint64_t(pBuf->cPages) * pBuf->cbPage < cbEnd) {
        if (pBuf->cPages == pBuf->cCapacity) {
            const uint64_t cNew = uint64_t(pBuf->cCapacity) + kEngPageTableStep;
            if (cNew > std::numeric_limits<DWORD>::max() / sizeof(BYTE*))
                return 0;
            const SIZE_T cbTable = SIZE_T(cNew * sizeof(BYTE*));
            void* p = pBuf->ppPages == nullptr ? HeapAlloc(EngHeap(), 0, cbTable)
                                               : HeapReAlloc(EngHeap(), 0, pBuf->ppPages, cbTable);
            // A failed HeapReAlloc leaves the old table valid, so ppPages is replaced only after
            // this test.
            if (p == nullptr)
                return 0;
            pBuf->ppPages = static_cast<BYTE**>(p);
            pBuf->cCapacity = DWORD(cNew);
        }
        BYTE* pPage = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, pBuf->cbPage));
        if (pPage == nullptr)
            return 0;
        pBuf->ppPages[pBuf->cPages++] = pPage;   // counted only once it exists
    }
    // Bytes reserved without a source keep whatever the page memory held, as pages are not zeroed.
    if (pSource != nullptr) {
        const auto* pSrc = static_cast<const BYTE*>(pSource);
        DWORD pos = pBuf->cbUsed;
        for (DWORD cbLeft = cb; cbLeft != 0;) {
            const DWORD off = pos % pBuf->cbPage;
            // With 4096-byte pages, 200 bytes at position 4000 split into 96 in page 0 and 104 at
            // the start of page 1.
            const DWORD cbHere = std::min(cbLeft, pBuf->cbPage - off);
            std::memcpy(pBuf->ppPages[pos / pBuf->cbPage] + off, pSrc, cbHere);
            pSrc += cbHere;
            pos += cbHere;
            cbLeft -= cbHere;
        }
    }
    // The lengths change last, after every step that can fail.
    pBuf->cbUsed = DWORD(cbEnd);
    pBuf->cbHigh = std::max(pBuf->cbHigh, pBuf->cbUsed);
    return 1;
}

int EngPagedRead(const BYTEPOOL* pBuf, DWORD pos, void* pDest, DWORD cb)
{
    // With cbHigh at 0 only an empty read at position 0 passes, so a pool without pages is never
    // indexed.
    if (pBuf == nullptr || uint64_t(pos) + cb > pBuf->cbHigh)
        return 0;
    // A null destination turns the call into a pure range check.
    if (pDest == nullptr)
        return 1;
    auto* pDst = static_cast<BYTE*>(pDest);
    for (DWORD cbLeft = cb; cbLeft != 0;) {
        const DWORD off = pos % pBuf->cbPage;
        const DWORD cbHere = std::min(cbLeft, pBuf->cbPage - off);
        std::memcpy(pDst, pBuf->ppPages[pos / pBuf->cbPage] + off, cbHere);
        pDst += cbHere;
        pos += cbHere;
        cbLeft -= cbHere;
    }
    return 1;
}

DWORD EngPagedTruncate(BYTEPOOL* pBuf, DWORD cb)
{
    if (pBuf == nullptr)
        return 0;
    if (cb <= pBuf->cbUsed) {
        pBuf->cbUsed = cb;
        // Lowering the high-water length too makes reads of the cut bytes fail. The pages stay
        // allocated for later appends.
        pBuf->cbHigh = cb;
    }
    return pBuf->cbUsed;
}

void EngBytePoolFree(BYTEPOOL* pBuf)
{
    if (pBuf == nullptr)
        return;
    while (pBuf->cPages > 0)
        EngHeapFree(pBuf->ppPages[--pBuf->cPages]);
    // The table goes last because the loop above takes the page pointers from it.
    EngHeapFree(pBuf->ppPages);
    pBuf->ppPages = nullptr;
    pBuf->cCapacity = 0;
    pBuf->cbHigh = 0;
    pBuf->cbUsed = 0;
}
