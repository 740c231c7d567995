// keyblock.h: the 2,048-byte blocks of the engine's key index, their header and the layout of
// the entries they hold.
#pragma once

#include "platform/win/wintypes.h"

#include <cstring>

// A block: its level byte (0 for a block of entries), the used length of the block (header
// included) as a 16-bit word at offset 1, the previous and the next block of the chain at
// native pointer width from offset 3, then entries packed one after the other in ascending key
// order. The links take the native width, so entries start after them rather than at a fixed
// 11. The pages of the levels above the blocks (engine/keylevels.h) share this head, with an
// entry count in place of the used length, so that linking and unlinking treat both alike.
inline constexpr UINT kKeyBlockSize = 2048;
inline constexpr UINT kKeyBlockLevelAt = 0;
inline constexpr UINT kKeyBlockUsedAt = 1;
inline constexpr UINT kKeyBlockPrevAt = 3;
inline constexpr UINT kKeyBlockNextAt = kKeyBlockPrevAt + sizeof(BYTE*);
inline constexpr UINT kKeyBlockHeader = kKeyBlockNextAt + sizeof(BYTE*);
// The most entry bytes one block can hold.
inline constexpr UINT kKeyBlockRoom = kKeyBlockSize - kKeyBlockHeader;

// An entry: four unsigned 16-bit key words k0..k3, the whole entry's length, a flag word, then
// the entry's data. An entry is at least its 12 fixed bytes.
inline constexpr UINT kKeyWords = 4;
inline constexpr UINT kKeyEntryLengthAt = 8;
inline constexpr UINT kKeyEntryFlagsAt = 10;
inline constexpr UINT kKeyEntryMin = 12;

// Notice queued when the key index cannot have a new block or page.
inline constexpr WORD kEngNoticeIndexBlock = 2;

// Queues a notice of the key index (its code alone) on the engine's notice list.
void EngKeyIndexNotice(WORD wCode);

inline WORD KeyGetWord(const BYTE* p)
{
    WORD w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
inline void KeyPutWord(BYTE* p, WORD w) { std::memcpy(p, &w, sizeof w); }

inline UINT KeyBlockUsedRaw(const BYTE* pBlock) { return KeyGetWord(pBlock + kKeyBlockUsedAt); }
inline void KeyBlockSetUsed(BYTE* pBlock, UINT cb) { KeyPutWord(pBlock + kKeyBlockUsedAt, WORD(cb)); }
inline BYTE* KeyBlockNext(const BYTE* pBlock)
{
    BYTE* p;
    std::memcpy(&p, pBlock + kKeyBlockNextAt, sizeof p);
    return p;
}
inline void KeyBlockSetNext(BYTE* pBlock, BYTE* pNext) { std::memcpy(pBlock + kKeyBlockNextAt, &pNext, sizeof pNext); }
inline BYTE* KeyBlockPrev(const BYTE* pBlock)
{
    BYTE* p;
    std::memcpy(&p, pBlock + kKeyBlockPrevAt, sizeof p);
    return p;
}
inline void KeyBlockSetPrev(BYTE* pBlock, BYTE* pPrev) { std::memcpy(pBlock + kKeyBlockPrevAt, &pPrev, sizeof pPrev); }

inline WORD KeyEntryWord(const BYTE* pEntry, UINT i) { return KeyGetWord(pEntry + 2 * i); }
inline UINT KeyEntryLength(const BYTE* pEntry) { return KeyGetWord(pEntry + kKeyEntryLengthAt); }
inline WORD KeyEntryFlags(const BYTE* pEntry) { return KeyGetWord(pEntry + kKeyEntryFlagsAt); }
inline void KeyEntrySetFlags(BYTE* pEntry, WORD w) { KeyPutWord(pEntry + kKeyEntryFlagsAt, w); }

// A new block from the engine heap with the header of an empty block: level 0, the used
// length the header's own, no previous and no next block. When the heap is exhausted it
// queues notice 2 (kEngNoticeIndexBlock) and answers null. Freed with EngHeapFree.
BYTE* EngNewKeyIndexBlock();
