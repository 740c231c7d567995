// keyindex.h: the engine's key index: one chain of 2,048-byte blocks of entries sorted under
// keys of four 16-bit words, through which the engine finds sub-document anchors and named
// entries without scanning the text. Seeking, walking a key box, inserting and removing.
#pragma once

#include "core/keyblock.h"
#include "platform/win/wintypes.h"

// The levels of the index: level 0 is the chain of blocks, levels 1 to 9 the pages above them.
inline constexpr UINT kKeyLevels = 10;

// The root of the key index: one engine-wide structure for every open document (a document's
// entries are those whose k0 carries its number in the low byte), kept outside the per-document
// state so that switching documents leaves it in place. Each level is a chain, doubly linked in
// ascending key order, whose first item the level's head names; a null head: the level does
// not exist. Level n + 1 exists once level n has had more than one item and then holds one entry
// per item of level n under that item's first key; the highest level has a single page.
struct ENGKEYINDEX {
    BYTE* apHead[kKeyLevels];  // the first block (level 0) or page (levels 1 to 9), or null
    BYTE* pSpare;              // pages taken ahead of a block split, linked by their next links
                               // (engine/keylevels.cpp); null outside an insertion
    BYTE fReserveHeld;         // 1 while a block operation holds the pages it took ahead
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

// ---- Key boxes (defined in dialogs/21/keyrange.cpp) ----

// 0 when each of the four words of the key lies between the low and high words of the same
// place (unsigned, inclusive), else 1.
int EngKeyInRange(const WORD* pKey, const WORD* pLow, const WORD* pHigh);

// Steps the range's current key like an odometer inside the box, each word counted without
// wrap-around: k3 + 1; a word below its low bound is raised to it, a word past its high bound
// goes back to its low bound and carries one into the next slower word; whenever a word changes
// so, the faster words restart at their low bounds. Answers 1 when k0 is then above the high
// k0 (or carried beyond 0xFFFF, which sets fPastEnd), else 0.
int EngKeyRangeStep(KEYRANGE* pRange);

// Clears the bits in the flag word of every entry of the box [low, high] that has any of them.
// The walk delivers the entries its mask accepts (KEYRANGE::wMask; 0, every entry).
void EngKeyRangeClearFlags(const WORD* pLow, const WORD* pHigh, WORD wBits, WORD wMask = 0);
// Deletes every entry that walking the range finds, from its current key on: with mask 0, at
// each entry the walk delivers the run of entries of the box from it in its block
// (EngKeyIndexDeleteRun); with another mask only the entries the mask accepts, one at a time,
// since a run does not consult the mask. Answers the non-zero status that ended the walk.
int EngKeyRangeDelete(KEYRANGE* pRange);

// Compares two keys word by word from k0, unsigned: <0, 0 or >0.
int EngKeyCompare(const WORD* pA, const WORD* pB);

// Seeks pResult->awKey. Answers 1 for an empty index (the result's block cleared, status 1), and
// for levels that fail the descent (notice 1 queued then). Otherwise 0 with the block, offset
// and status: the block that covers the key (the descent through the levels, EngKeyLevelLookup
// (key, 0), when level 1 exists, else the only block) scanned from its first entry while the key
// is greater than the entry's. kKeyAfter: the key is above every entry of that block. A block's
// scan stops at an entry shorter than 12 bytes or running past the block's used length: the
// rest of that block is treated as damaged and holds nothing.
int EngKeyIndexSeek(KEYRESULT* pResult);

// The next entry of the box in key order whose flag word the mask accepts; the walk's current
// key moves past every entry looked at, so repeated calls visit each such entry once. Answers
// kKeyNextFound with the entry's key, block and offset in pResult, else one of the other
// kKeyNext* statuses with the result's block cleared.
int EngKeyIndexNext(KEYRANGE* pRange, KEYRESULT* pResult);

// Stores an entry (its key in the first four words, its length at byte 8, 12 to the block's
// room of bytes). An entry with an equal key is replaced. A block that must split is split into
// one or two new blocks linked beside it and entered into level 1 under their first keys; an
// entry put before a block's first entry re-keys the block there. Answers 0, or 1 when a block
// or a page cannot be had (notice 2 queued, the index as it was) or the entry's length is out of
// bounds.
int EngKeyIndexInsert(const BYTE* pEntry);

// Removes the entry at a position that a seek or a walk found, as EngKeyIndexDeleteRun removes
// a run of one: when it was its block's only entry the block is unlinked, its level-1 entry
// removed and the block freed; when it was the block's first entry the block is re-keyed in
// level 1. Nothing happens at an offset where no whole entry stands.
void EngKeyIndexRemoveEntry(BYTE* pBlock, UINT offEntry);

// Deletes, inside the block where a walk stands (pResult as EngKeyIndexNext left it, status 0),
// the run of entries that begins at the entry delivered and goes on while the entries lie inside
// the range's box (its mask is not consulted). A run that leaves no whole entry in the block
// takes the block: unlinked, its level-1 entry removed, freed, and pResult's block cleared.
// Otherwise the rest of the block moves down over the run, and a run from the block's first
// entry re-keys the block in level 1. A status other than 0 does nothing.
void EngKeyIndexDeleteRun(KEYRESULT* pResult, const KEYRANGE* pRange);
