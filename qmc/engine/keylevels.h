// keylevels.h: the levels of index pages above the key index's chain of blocks: a page maps
// the first key of each block, or of each page of the level below, to that item, so that a key
// is found by one backward scan of one page per level instead of a walk along the chain.
#pragma once

#include "engine/keyindex.h"

#include <cstddef>

// A page holds at most this many entries; inserting into a full page splits it.
inline constexpr UINT kKeyPageEntries = 169;
// The highest level of pages.
inline constexpr UINT kKeyTopLevel = kKeyLevels - 1;

// Notice queued when a descent meets a level without a page, or a link is asked of a missing
// item: the levels are not what the chain below them says.
inline constexpr WORD kEngNoticeIndexLevels = 1;

// One entry of a page: the first key of an item of the level below, and that item (a block of
// level 0 or a page).
struct KEYPAGEENTRY {
    WORD awKey[kKeyWords];
    BYTE* pItem;
};

// A page of levels 1 to 9, from the engine heap. Its head is a block's head (keyblock.h): the
// level byte, the entry count where a block keeps its used length, then the previous and next
// pages of the same level; so a page is handled as an item (a BYTE* to its head) by linking,
// unlinking and the level heads, exactly as a block is.
struct KEYPAGE {
    BYTE abHead[kKeyBlockHeader];
    KEYPAGEENTRY aEntries[kKeyPageEntries];
};
static_assert(offsetof(KEYPAGE, abHead) == 0, "a page is reached through its head");

inline KEYPAGE* KeyPageOf(BYTE* pItem) { return reinterpret_cast<KEYPAGE*>(pItem); }
inline const KEYPAGE* KeyPageOf(const BYTE* pItem) { return reinterpret_cast<const KEYPAGE*>(pItem); }
inline UINT KeyItemLevel(const BYTE* pItem) { return pItem[kKeyBlockLevelAt]; }
inline UINT KeyPageCount(const BYTE* pPage) { return KeyGetWord(pPage + kKeyBlockUsedAt); }

// Searches one page for a key: from the last entry backwards while the key is smaller than the
// entry's key and the entry is not the first. *pPos is where the scan stopped; the answer is 0
// when the keys are equal, 1 when the key is greater, -1 when it is smaller (only at the first
// entry). A page without entries answers -1 with position 0.
[[nodiscard]] int EngKeyLevelFind(const WORD* pKey, const BYTE* pPage, UINT* pPos);

// The insertion form of EngKeyLevelFind: 0 with the entry that holds the key, or -1 with the
// place (0 to the count) where an entry with this key belongs.
[[nodiscard]] int EngKeyLevelFindPlace(const WORD* pKey, const BYTE* pPage, UINT* pPos);

// The item of level n (0 to 9) whose key range holds the key: the descent from the highest
// level, each page answering the item of its last entry whose key is not greater than the key,
// or its first entry when the key is smaller than every key. The head of level n when no level
// above it exists. Null, after notice 1, when the descent meets a level without a page.
[[nodiscard]] BYTE* EngKeyLevelLookup(const WORD* pKey, UINT n);

// Puts the entry (key k, item) into the page of level n (1 to 9) that covers the search key s:
// when that page holds s, its entry takes k and the item (re-keying: pass an item's former and
// new first keys); otherwise (k, item) is inserted where s belongs (pass the same key twice).
// A level that does not exist is created holding every item of the level below. A full page
// splits; the new page is linked beside it and entered into the level above, made when needed.
// An entry that becomes its page's first re-keys the page in the level above. Every page the
// insertion may need is taken before anything changes: answers 0, or 1 with notice 2 queued and
// the levels as they were when a page cannot be had or the single page of level 9 would split.
int EngKeyLevelInsert(const WORD* pSearch, const WORD* pKey, UINT n, BYTE* pItem);

// Links the new item after (fAfter 1) or before (0) the existing item of the same level,
// naming it in the level's head when it goes first. Either item missing: notice 1, no change.
void EngKeyLevelLink(int fAfter, BYTE* pNew, BYTE* pExisting);

// Removes the entry that carries the key from the page of level n (1 to 9) that covers it. A page
// left empty is unlinked and freed and its own entry above removed; a page that lost its first
// entry is re-keyed above. A key the page does not hold exactly, or a failed descent, changes
// nothing.
void EngKeyLevelDelete(const WORD* pKey, UINT n);

// Takes a block or a page out of its level's chain (its level byte says which); the head names
// the next item when it went first. The item's own links are left as they are.
void EngKeyLevelUnlink(BYTE* pItem);

// Frees every page of levels n to 9, the highest first, and clears their heads; n = 0 does
// nothing.
void EngKeyLevelFreeFrom(UINT n);

// Frees every page, every block and every page held in reserve; all ten heads are null after.
// The engine's teardown calls it before the private heap goes.
void EngKeyIndexFreeLevels();

// ---- What the block operations of keyindex.cpp use to keep level 1 in step ----

// The number of page levels that exist (0 to 9).
[[nodiscard]] UINT KeyLevelCount();
// Takes cPages pages ahead and holds them, for a block operation that must not fail once it
// has started moving entries: until KeyLevelDropReserve, EngKeyLevelInsert draws on them (then
// on the heap) and takes none ahead itself. False, with notice 2 queued and nothing held, when
// the heap cannot give them.
[[nodiscard]] bool KeyLevelReserve(UINT cPages);
// Frees what is left of the reserve and ends the hold.
void KeyLevelDropReserve();
// Whether an insertion into the levels may need more than the nine levels: the single page of
// level 9 is full.
[[nodiscard]] bool KeyLevelTopFull();
