// keyindex.h: the engine's key index: one chain of 2,048-byte blocks of entries sorted under
// keys of four 16-bit words, through which the engine finds sub-document anchors and named
// entries without scanning the text. Seeking, walking a key box, inserting and removing.
#pragma once

#include "core/keyblock.h"
#include "platform/win/wintypes.h"

// The root of the key index. One engine-wide chain: a document's entries are those whose k0
// carries its number in the low byte. No first block: the index is empty.
struct ENGKEYINDEX {
    BYTE* pFirst;              // the first block (EngNewKeyIndexBlock), or null
};
// The root lives in the engine state: g_eng.keyIndex.

// Statuses of a seek (KEYRESULT::bStatus).
inline constexpr BYTE kKeyFound = 0;       // the entry at the position has the key
inline constexpr BYTE kKeyAfter = 1;       // the position is past the last entry of its block
inline constexpr BYTE kKeyBefore = 0xFF;   // the entry at the position is the first greater one

// Statuses of EngKeyIndexNext.
inline constexpr int kKeyNextFound = 0;     // an entry was found
inline constexpr int kKeyNextNone = 1;      // nothing left: the current key is past the box
inline constexpr int kKeyNextEmpty = 3;     // the index is empty
inline constexpr int kKeyNextChainEnd = 4;  // the chain of blocks ended
inline constexpr int kKeyNextOutside = 5;   // the entries ran out of the box

// A seek's question and answer: the key sought, and where it stopped.
struct KEYRESULT {
    WORD awKey[kKeyWords];     // the key sought; after EngKeyIndexNext the key of the entry found
    BYTE* pBlock;              // the block the seek stopped in; null when cleared
    UINT offEntry;             // offset of the position in that block
    BYTE bStatus;              // kKeyFound, kKeyBefore or kKeyAfter
};

// A key box to walk: an entry lies in it when each of its four key words lies between the low
// and the high word of the same place (unsigned, inclusive).
struct KEYRANGE {
    WORD wMask;                // 0 every entry; with 0x8000 any shared bit; else all its bits
    WORD awCur[kKeyWords];     // where the walk stands; start it at the low key
    WORD awLow[kKeyWords];
    WORD awHigh[kKeyWords];
    BYTE fPastEnd;             // set when stepping carried out of k0 (beyond 0xFFFF); start at 0
};

// Compares two keys word by word from k0, unsigned: <0, 0 or >0.
int EngKeyCompare(const WORD* pA, const WORD* pB);

// Seeks pResult->awKey. Answers 1 for an empty index (the result's block cleared, status 1).
// Otherwise 0 with the block, offset and status: the seek passes over every block whose last
// entry is below the key (and every block with no entry) and stops in the block where the key
// belongs, the last block when the key is above every entry. A block's walk stops at an entry
// shorter than 12 bytes or running past the block's used length: the rest of that block is
// treated as damaged and holds nothing.
int EngKeyIndexSeek(KEYRESULT* pResult);

// The next entry of the box in key order whose flag word the mask accepts; the walk's current
// key moves past every entry looked at, so repeated calls visit each such entry once. Answers
// kKeyNextFound with the entry's key, block and offset in pResult, else one of the other
// kKeyNext* statuses with the result's block cleared.
int EngKeyIndexNext(KEYRANGE* pRange, KEYRESULT* pResult);

// Stores an entry (its key in the first four words, its length at byte 8, 12 to the block's
// room of bytes). An entry with an equal key is replaced. Answers 0, or 1 when a block cannot be
// had (notice 2 queued, the index as it was) or the entry's length is out of bounds.
int EngKeyIndexInsert(const BYTE* pEntry);

// Removes the entry at a position that a seek or a walk found. When it was its block's only
// entry the block is unlinked and freed.
void EngKeyIndexRemoveEntry(BYTE* pBlock, UINT offEntry);

// Frees every block and empties the index.
void EngKeyIndexFree();
