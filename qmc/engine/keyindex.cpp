// keyindex.cpp: the engine's key index: seeking a key along the chain of blocks, walking a key
// box, and inserting and removing entries with the block splits that keep the keys in order.
#include "engine/keyindex.h"

#include "engine/engstate.h"
#include "engine/keylevels.h"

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

bool LevelsExist() { return g_eng.keyIndex.apHead[1] != nullptr; }

// After the first entry of a block changed from awFormer: the block's entry in level 1 takes
// its new first key. A hit in the page, so no page is needed.
void RekeyBlock(BYTE* pBlock, const WORD* awFormer)
{
    if (!LevelsExist())
        return;
    WORD awFirst[kKeyWords];
    CopyKey(awFirst, pBlock + kKeyBlockHeader);
    if (EngKeyCompare(awFormer, awFirst) == 0)
        return;
    // A hit in the page: no page is taken, so none is held ahead, and the hold keeps the
    // insertion from taking any.
    const bool fHeld = g_eng.keyIndex.fReserveHeld != 0;
    if (!fHeld)
        (void)KeyLevelReserve(0);
    const int iRekeyed = EngKeyLevelInsert(awFormer, awFirst, 1, pBlock);
    if (!fHeld)
        KeyLevelDropReserve();
    assert(iRekeyed == 0 && "re-keying a block takes no page");
    (void)iRekeyed;
}

// Removes the entries [offStart, offEnd) of a block, the block's level-1 entry kept in step.
// When no whole entry would be left the block goes: unlinked, its level-1 entry removed, freed;
// answers true then.
bool RemoveRun(BYTE* pBlock, UINT offStart, UINT offEnd)
{
    const UINT cbUsed = BlockUsed(pBlock);
    WORD awFormer[kKeyWords];
    CopyKey(awFormer, pBlock + kKeyBlockHeader);
    // Bytes after the run that are not a whole entry are damage that no walk reads; a block
    // left with only those holds nothing.
    if (offStart == kKeyBlockHeader && EntryLengthAt(pBlock, offEnd, cbUsed) == 0) {
        EngKeyLevelUnlink(pBlock);
        if (LevelsExist())
            EngKeyLevelDelete(awFormer, 1);
        EngHeapFree(pBlock);
        return true;
    }
    std::memmove(pBlock + offStart, pBlock + offEnd, cbUsed - offEnd);
    KeyBlockSetUsed(pBlock, cbUsed - (offEnd - offStart));
    if (offStart == kKeyBlockHeader)
        RekeyBlock(pBlock, awFormer);
    return false;
}

// Inserts an entry of cbEntry bytes at off of a block with no room for it. The new blocks, and
// every page that entering them into level 1 may need, are all taken before anything moves, so
// a failure leaves the index as it was. Three shapes: the entry still fits after the head (the
// tail moves to one new block); the entry and the tail fit together in one new block; or the
// entry and the tail go to two new blocks. None leaves a block without an entry, and the chain
// stays in key order: head, entry, tail. awFormer is the key the block is entered under in
// level 1: its first key before this insertion began.
int SplitInsert(BYTE* pBlock, UINT off, UINT cbUsed, const BYTE* pEntry, UINT cbEntry, const WORD* awFormer)
{
    const UINT cbTail = cbUsed - off;
    const bool fEntryInHead = off + cbEntry <= kKeyBlockSize;
    const bool fTwo = !fEntryInHead && cbEntry + cbTail > kKeyBlockRoom;
    // A split that would need a tenth level is refused like a failed allocation.
    if (KeyLevelTopFull()) {
        EngKeyIndexNotice(kEngNoticeIndexBlock);
        return 1;
    }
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
    // Each new block entered into level 1 may split a page at every level and add a level.
    const UINT cBlocks = fTwo ? 2 : 1;
    if (!KeyLevelReserve(cBlocks * (KeyLevelCount() + 1))) {
        EngHeapFree(pNew1);
        if (pNew2 != nullptr)
            EngHeapFree(pNew2);
        return 1;
    }

    const bool fLevels = LevelsExist();
    EngKeyLevelLink(1, pNew1, pBlock);
    if (pNew2 != nullptr)
        EngKeyLevelLink(1, pNew2, pNew1);

    if (fEntryInHead) {
        std::memcpy(pNew1 + kKeyBlockHeader, pBlock + off, cbTail);
        KeyBlockSetUsed(pNew1, kKeyBlockHeader + cbTail);
        std::memcpy(pBlock + off, pEntry, cbEntry);
        KeyBlockSetUsed(pBlock, off + cbEntry);
    } else {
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
    }

    // The old block first takes its new first key, when it changed, so that the new block that
    // now starts with its former first key is not mistaken for it. Without level 1, making it
    // enters every block of the chain under its first key.
    if (fLevels)
        RekeyBlock(pBlock, awFormer);
    for (BYTE* pNew : {pNew1, pNew2}) {
        if (pNew == nullptr)
            continue;
        WORD awFirst[kKeyWords];
        CopyKey(awFirst, pNew + kKeyBlockHeader);
        const int iEntered = EngKeyLevelInsert(awFirst, awFirst, 1, pNew);
        assert(iEntered == 0 && "the reserve holds every page the new block needs");
        (void)iEntered;
    }
    KeyLevelDropReserve();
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
    BYTE* pBlock = g_eng.keyIndex.apHead[0];
    if (pBlock == nullptr)
        return 1;
    // The block whose first key is the last not above the key (the first block for a key below
    // every entry); the only block when there are no levels.
    if (LevelsExist()) {
        pBlock = EngKeyLevelLookup(pResult->awKey, 0);
        if (pBlock == nullptr)
            return 1;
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
    if (g_eng.keyIndex.apHead[0] == nullptr) {
        BYTE* pBlock = EngNewKeyIndexBlock();
        if (pBlock == nullptr)
            return 1;
        std::memcpy(pBlock + kKeyBlockHeader, pEntry, cbEntry);
        KeyBlockSetUsed(pBlock, kKeyBlockHeader + cbEntry);
        g_eng.keyIndex.apHead[0] = pBlock;
        return 0;
    }

    KEYRESULT seek{};
    CopyKey(seek.awKey, pEntry);
    if (EngKeyIndexSeek(&seek) != 0)
        return 1;   // the levels failed the descent (notice 1 queued)
    BYTE* pBlock = seek.pBlock;
    const UINT off = seek.offEntry;
    const UINT cbUsed = BlockUsed(pBlock);
    WORD awFormer[kKeyWords];
    CopyKey(awFormer, pBlock + kKeyBlockHeader);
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
        // Otherwise the old entry's bytes go and the new one is split into the block where the
        // old one stood: the key, and so the block's first key, are the same, and the levels
        // end as if the entry had been rewritten in place. The block keeps another entry (alone
        // it would have had room). When the split cannot have its blocks or pages, the old
        // bytes go back.
        BYTE abOld[kKeyBlockSize];
        std::memcpy(abOld, pBlock + off, cbOld);
        std::memmove(pBlock + off, pBlock + off + cbOld, cbUsed - off - cbOld);
        KeyBlockSetUsed(pBlock, cbUsed - cbOld);
        if (SplitInsert(pBlock, off, cbUsed - cbOld, pEntry, cbEntry, awFormer) == 0)
            return 0;
        std::memmove(pBlock + off + cbOld, pBlock + off, cbUsed - cbOld - off);
        std::memcpy(pBlock + off, abOld, cbOld);
        KeyBlockSetUsed(pBlock, cbUsed);
        return 1;
    }

    if (cbEntry <= kKeyBlockSize - cbUsed) {
        std::memmove(pBlock + off + cbEntry, pBlock + off, cbUsed - off);
        std::memcpy(pBlock + off, pEntry, cbEntry);
        KeyBlockSetUsed(pBlock, cbUsed + cbEntry);
        if (off == kKeyBlockHeader)
            RekeyBlock(pBlock, awFormer);
        return 0;
    }
    return SplitInsert(pBlock, off, cbUsed, pEntry, cbEntry, awFormer);
}

void EngKeyIndexRemoveEntry(BYTE* pBlock, UINT offEntry)
{
    const UINT cbEntry = EntryLengthAt(pBlock, offEntry, BlockUsed(pBlock));
    if (cbEntry == 0)
        return;
    (void)RemoveRun(pBlock, offEntry, offEntry + cbEntry);
}

void EngKeyIndexDeleteRun(KEYRESULT* pResult, const KEYRANGE* pRange)
{
    if (pResult->bStatus != kKeyFound || pResult->pBlock == nullptr)
        return;
    BYTE* pBlock = pResult->pBlock;
    const UINT cbUsed = BlockUsed(pBlock);
    const UINT offStart = pResult->offEntry;
    UINT cb = EntryLengthAt(pBlock, offStart, cbUsed);
    if (cb == 0)
        return;
    // The entry the walk delivered, then the following ones while they lie in the box.
    UINT offEnd = offStart + cb;
    for (cb = EntryLengthAt(pBlock, offEnd, cbUsed); cb != 0; cb = EntryLengthAt(pBlock, offEnd, cbUsed)) {
        WORD awKey[kKeyWords];
        CopyKey(awKey, pBlock + offEnd);
        if (EngKeyInRange(awKey, pRange->awLow, pRange->awHigh) != 0)
            break;
        offEnd += cb;
    }
    if (RemoveRun(pBlock, offStart, offEnd))
        pResult->pBlock = nullptr;
}
