// keyindex.cpp: the engine's key index: seeking a key along the chain of blocks, walking a key
// box, and inserting and removing entries with the block splits that keep the keys in order.
#include "engine/keyindex.h"

#include "dialogs/21/keyrange.h"
#include "engine/engstate.h"

#include <cassert>
#include <cstring>

namespace {

// The block's used length, bounded to the block, so that a damaged length never leads a move
// or a walk outside it.
UINT BlockUsed(const BYTE* pBlock)
{
    const UINT cb = KeyBlockUsedRaw(pBlock);
    if (cb < kKeyBlockHeader)
        return kKeyBlockHeader;
    if (cb > kKeyBlockSize)
        return kKeyBlockSize;
    return cb;
}

// The length of the entry at off when it is whole below cbUsed, else 0: the walk over the block
// ends there (the end of its entries, or a damaged entry that the rest of the block goes with).
UINT EntryLengthAt(const BYTE* pBlock, UINT off, UINT cbUsed)
{
    if (off + kKeyEntryMin > cbUsed)
        return 0;
    const UINT cb = KeyEntryLength(pBlock + off);
    if (cb < kKeyEntryMin || off + cb > cbUsed)
        return 0;
    return cb;
}

// The offset of the block's last entry, or 0 when it holds none.
UINT LastEntryOffset(const BYTE* pBlock)
{
    const UINT cbUsed = BlockUsed(pBlock);
    UINT offLast = 0;
    UINT off = kKeyBlockHeader;
    for (UINT cb = EntryLengthAt(pBlock, off, cbUsed); cb != 0; cb = EntryLengthAt(pBlock, off, cbUsed)) {
        offLast = off;
        off += cb;
    }
    return offLast;
}

bool BlockHasEntry(const BYTE* pBlock)
{
    return EntryLengthAt(pBlock, kKeyBlockHeader, BlockUsed(pBlock)) != 0;
}

// A mask with bit 0x8000 accepts an entry sharing any bit with it; any other mask only an entry
// with all of its bits (so mask 0 accepts every entry).
bool MaskAccepts(WORD wMask, WORD wFlags)
{
    if ((wMask & 0x8000) != 0)
        return (wFlags & wMask) != 0;
    return (wFlags & wMask) == wMask;
}

void CopyKey(WORD* pDst, const BYTE* pEntry)
{
    for (UINT i = 0; i < kKeyWords; ++i)
        pDst[i] = KeyEntryWord(pEntry, i);
}

// Inserts an entry of cbEntry bytes at off of a block with no room for it. The new blocks are
// all taken before anything moves, so a failure leaves the index as it was. Three shapes:
// the entry still fits after the head (the tail moves to one new block); the entry and the tail
// fit together in one new block; or the entry and the tail go to two new blocks. None leaves a
// block without an entry, and the chain stays in key order: head, entry, tail.
int SplitInsert(BYTE* pBlock, UINT off, UINT cbUsed, const BYTE* pEntry, UINT cbEntry)
{
    const UINT cbTail = cbUsed - off;
    const bool fEntryInHead = off + cbEntry <= kKeyBlockSize;
    const bool fTwo = !fEntryInHead && cbEntry + cbTail > kKeyBlockRoom;
    BYTE* pNew1 = EngNewKeyIndexBlock();
    if (pNew1 == nullptr)
        return 1;
    BYTE* pNew2 = nullptr;
    if (fTwo) {
        pNew2 = EngNewKeyIndexBlock();
        if (pNew2 == nullptr) {
            EngHeapFree(pNew1);
            return 1;
        }
    }

    // Link the new blocks right after the full one.
    BYTE* pAfter = KeyBlockNext(pBlock);
    KeyBlockSetNext(pBlock, pNew1);
    KeyBlockSetNext(pNew1, pNew2 != nullptr ? pNew2 : pAfter);
    if (pNew2 != nullptr)
        KeyBlockSetNext(pNew2, pAfter);

    if (fEntryInHead) {
        std::memcpy(pNew1 + kKeyBlockHeader, pBlock + off, cbTail);
        KeyBlockSetUsed(pNew1, kKeyBlockHeader + cbTail);
        std::memcpy(pBlock + off, pEntry, cbEntry);
        KeyBlockSetUsed(pBlock, off + cbEntry);
        return 0;
    }
    std::memcpy(pNew1 + kKeyBlockHeader, pEntry, cbEntry);
    if (pNew2 == nullptr) {
        std::memcpy(pNew1 + kKeyBlockHeader + cbEntry, pBlock + off, cbTail);
        KeyBlockSetUsed(pNew1, kKeyBlockHeader + cbEntry + cbTail);
    } else {
        KeyBlockSetUsed(pNew1, kKeyBlockHeader + cbEntry);
        std::memcpy(pNew2 + kKeyBlockHeader, pBlock + off, cbTail);
        KeyBlockSetUsed(pNew2, kKeyBlockHeader + cbTail);
    }
    KeyBlockSetUsed(pBlock, off);
    return 0;
}

}  // namespace

int EngKeyCompare(const WORD* pA, const WORD* pB)
{
    for (UINT i = 0; i < kKeyWords; ++i) {
        if (pA[i] != pB[i])
            return pA[i] < pB[i] ? -1 : 1;
    }
    return 0;
}

int EngKeyIndexSeek(KEYRESULT* pResult)
{
    pResult->pBlock = nullptr;
    pResult->offEntry = 0;
    pResult->bStatus = kKeyAfter;
    BYTE* pBlock = g_eng.keyIndex.pFirst;
    if (pBlock == nullptr)
        return 1;

    // Looking only in the first block would put a key that belongs further on at the end of
    // the first block, ahead of smaller keys in later ones. So pass over every block whose last
    // entry is below the key, and blocks with no entry; the last block takes what is left.
    for (BYTE* pNext = KeyBlockNext(pBlock); pNext != nullptr; pNext = KeyBlockNext(pBlock)) {
        const UINT offLast = LastEntryOffset(pBlock);
        if (offLast != 0) {
            WORD awLast[kKeyWords];
            CopyKey(awLast, pBlock + offLast);
            if (EngKeyCompare(pResult->awKey, awLast) <= 0)
                break;
        }
        pBlock = pNext;
    }

    const UINT cbUsed = BlockUsed(pBlock);
    UINT off = kKeyBlockHeader;
    pResult->pBlock = pBlock;
    for (UINT cb = EntryLengthAt(pBlock, off, cbUsed); cb != 0; cb = EntryLengthAt(pBlock, off, cbUsed)) {
        WORD awEntry[kKeyWords];
        CopyKey(awEntry, pBlock + off);
        const int c = EngKeyCompare(pResult->awKey, awEntry);
        if (c <= 0) {
            pResult->offEntry = off;
            pResult->bStatus = c == 0 ? kKeyFound : kKeyBefore;
            return 0;
        }
        off += cb;
    }
    pResult->offEntry = off;
    pResult->bStatus = kKeyAfter;
    return 0;
}

int EngKeyIndexNext(KEYRANGE* pRange, KEYRESULT* pResult)
{
    pResult->pBlock = nullptr;
    pResult->offEntry = 0;
    if (pRange->fPastEnd != 0 || pRange->awCur[0] > pRange->awHigh[0])
        return kKeyNextNone;
    // Every pass either answers or steps the current key past the entry it looked at, so the
    // passes are bounded by the number of entries.
    for (;;) {
        std::memcpy(pResult->awKey, pRange->awCur, sizeof pResult->awKey);
        if (EngKeyIndexSeek(pResult) != 0)
            return kKeyNextEmpty;
        BYTE* pBlock = pResult->pBlock;
        UINT off = pResult->offEntry;
        pResult->pBlock = nullptr;
        pResult->offEntry = 0;
        if (pResult->bStatus == kKeyAfter) {
            pBlock = KeyBlockNext(pBlock);
            while (pBlock != nullptr && !BlockHasEntry(pBlock))
                pBlock = KeyBlockNext(pBlock);
            if (pBlock == nullptr)
                return kKeyNextChainEnd;
            off = kKeyBlockHeader;
        }
        const BYTE* pEntry = pBlock + off;
        WORD awEntry[kKeyWords];
        CopyKey(awEntry, pEntry);
        std::memcpy(pRange->awCur, awEntry, sizeof pRange->awCur);
        EngKeyRangeStep(pRange);
        if (EngKeyInRange(awEntry, pRange->awLow, pRange->awHigh) != 0) {
            if (pRange->fPastEnd != 0 || pRange->awCur[0] > pRange->awHigh[0])
                return kKeyNextOutside;
            continue;
        }
        if (!MaskAccepts(pRange->wMask, KeyEntryFlags(pEntry))) {
            if (pRange->fPastEnd != 0)
                return kKeyNextNone;
            continue;
        }
        std::memcpy(pResult->awKey, awEntry, sizeof pResult->awKey);
        pResult->pBlock = pBlock;
        pResult->offEntry = off;
        pResult->bStatus = kKeyFound;
        return kKeyNextFound;
    }
}

int EngKeyIndexInsert(const BYTE* pEntry)
{
    const UINT cbEntry = KeyEntryLength(pEntry);
    if (cbEntry < kKeyEntryMin || cbEntry > kKeyBlockRoom)
        return 1;
    if (g_eng.keyIndex.pFirst == nullptr) {
        BYTE* pBlock = EngNewKeyIndexBlock();
        if (pBlock == nullptr)
            return 1;
        std::memcpy(pBlock + kKeyBlockHeader, pEntry, cbEntry);
        KeyBlockSetUsed(pBlock, kKeyBlockHeader + cbEntry);
        g_eng.keyIndex.pFirst = pBlock;
        return 0;
    }

    KEYRESULT seek{};
    CopyKey(seek.awKey, pEntry);
    EngKeyIndexSeek(&seek);
    BYTE* pBlock = seek.pBlock;
    const UINT off = seek.offEntry;
    const UINT cbUsed = BlockUsed(pBlock);
    if (seek.bStatus == kKeyFound) {
        const UINT cbOld = KeyEntryLength(pBlock + off);
        // Same length: rewritten where it stands, nothing else moves.
        if (cbEntry == cbOld) {
            std::memcpy(pBlock + off, pEntry, cbEntry);
            return 0;
        }
        // The block can take the difference: move what follows by it.
        if (cbEntry <= cbOld + kKeyBlockSize - cbUsed) {
            std::memmove(pBlock + off + cbEntry, pBlock + off + cbOld, cbUsed - off - cbOld);
            std::memcpy(pBlock + off, pEntry, cbEntry);
            KeyBlockSetUsed(pBlock, cbUsed - cbOld + cbEntry);
            return 0;
        }
        // Otherwise the old entry goes and the key is inserted afresh (it is absent now, so
        // this happens at most once). When that fails for want of a block, the old entry goes
        // back where it stood, which its own removal left room for.
        BYTE abOld[kKeyBlockSize];
        std::memcpy(abOld, pBlock + off, cbOld);
        EngKeyIndexRemoveEntry(pBlock, off);
        if (EngKeyIndexInsert(pEntry) == 0)
            return 0;
        const int iRestored = EngKeyIndexInsert(abOld);
        assert(iRestored == 0 && "a removed entry fits back into its block");
        (void)iRestored;
        return 1;
    }

    if (cbEntry <= kKeyBlockSize - cbUsed) {
        std::memmove(pBlock + off + cbEntry, pBlock + off, cbUsed - off);
        std::memcpy(pBlock + off, pEntry, cbEntry);
        KeyBlockSetUsed(pBlock, cbUsed + cbEntry);
        return 0;
    }
    return SplitInsert(pBlock, off, cbUsed, pEntry, cbEntry);
}

void EngKeyIndexRemoveEntry(BYTE* pBlock, UINT offEntry)
{
    const UINT cbUsed = BlockUsed(pBlock);
    const UINT cbEntry = EntryLengthAt(pBlock, offEntry, cbUsed);
    if (cbEntry == 0)
        return;
    if (offEntry == kKeyBlockHeader && kKeyBlockHeader + cbEntry == cbUsed) {
        // Its only entry: the block leaves the chain.
        BYTE* pNext = KeyBlockNext(pBlock);
        if (g_eng.keyIndex.pFirst == pBlock) {
            g_eng.keyIndex.pFirst = pNext;
        } else {
            BYTE* pPrev = g_eng.keyIndex.pFirst;
            while (pPrev != nullptr && KeyBlockNext(pPrev) != pBlock)
                pPrev = KeyBlockNext(pPrev);
            assert(pPrev != nullptr && "index block not in the chain");
            if (pPrev != nullptr)
                KeyBlockSetNext(pPrev, pNext);
        }
        EngHeapFree(pBlock);
        return;
    }
    std::memmove(pBlock + offEntry, pBlock + offEntry + cbEntry, cbUsed - offEntry - cbEntry);
    KeyBlockSetUsed(pBlock, cbUsed - cbEntry);
}

void EngKeyIndexFree()
{
    BYTE* pBlock = g_eng.keyIndex.pFirst;
    while (pBlock != nullptr) {
        BYTE* pNext = KeyBlockNext(pBlock);
        EngHeapFree(pBlock);
        pBlock = pNext;
    }
    g_eng.keyIndex = ENGKEYINDEX{};
}
