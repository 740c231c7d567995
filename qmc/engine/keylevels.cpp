// keylevels.cpp: the index pages above the key index's blocks: searching a page, the descent
// through the levels, insertion with page splits, linking, deletion, unlinking and freeing.
#include "engine/keylevels.h"

#include "engine/engstate.h"
#include "platform/win/heap.h"

#include <cassert>
#include <cstring>

namespace {

BYTE*& Head(UINT n)
{
    assert(n < kKeyLevels && "key index level out of range");
    return g_eng.keyIndex.apHead[n];
}

bool LevelExists(UINT n) { return n < kKeyLevels && Head(n) != nullptr; }

void SetCount(BYTE* pPage, UINT c) { KeyPutWord(pPage + kKeyBlockUsedAt, WORD(c)); }

int Compare(const WORD* pA, const WORD* pB) { return EngKeyCompare(pA, pB); }

// The first key of an item: a page's first entry's key, a block's first entry's key.
void FirstKey(const BYTE* pItem, WORD* pKey)
{
    if (KeyItemLevel(pItem) == 0) {
        for (UINT i = 0; i < kKeyWords; ++i)
            pKey[i] = KeyEntryWord(pItem + kKeyBlockHeader, i);
        return;
    }
    std::memcpy(pKey, KeyPageOf(pItem)->aEntries[0].awKey, sizeof(WORD) * kKeyWords);
}

// A new page of level n with no entries and null links: from the reserve when it holds one,
// else from the engine heap. Null when the heap has none (the caller queues the notice).
BYTE* NewPage(UINT n)
{
    BYTE* p = g_eng.keyIndex.pSpare;
    if (p != nullptr) {
        g_eng.keyIndex.pSpare = KeyBlockNext(p);
    } else {
        p = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, sizeof(KEYPAGE)));
        if (p == nullptr)
            return nullptr;
    }
    std::memset(p, 0, kKeyBlockHeader);
    p[kKeyBlockLevelAt] = BYTE(n);
    return p;
}

UINT SpareCount()
{
    UINT c = 0;
    for (BYTE* p = g_eng.keyIndex.pSpare; p != nullptr; p = KeyBlockNext(p))
        ++c;
    return c;
}

// Frees every page held in reserve.
void FreeSpares()
{
    BYTE* p = g_eng.keyIndex.pSpare;
    while (p != nullptr) {
        BYTE* pNext = KeyBlockNext(p);
        EngHeapFree(p);
        p = pNext;
    }
    g_eng.keyIndex.pSpare = nullptr;
}

// Tops the reserve up to cPages pages. False, with notice 2 queued and the reserve freed, when
// the heap cannot give them.
bool TakeSpares(UINT cPages)
{
    for (UINT c = SpareCount(); c < cPages; ++c) {
        auto* p = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, sizeof(KEYPAGE)));
        if (p == nullptr) {
            FreeSpares();
            EngKeyIndexNotice(kEngNoticeIndexBlock);
            return false;
        }
        KeyBlockSetNext(p, g_eng.keyIndex.pSpare);
        g_eng.keyIndex.pSpare = p;
    }
    return true;
}

// Pages an insertion at level n may need: a split at every level from n up that exists, and
// one page for a level that does not exist yet (the new top, or level n itself).
UINT PagesForInsert(UINT n)
{
    UINT c = 1;
    for (UINT i = n; i < kKeyLevels && LevelExists(i); ++i)
        ++c;
    return c;
}

// The page of level n where an entry for the key belongs: the descent when a level above n
// exists, else the level's only page.
BYTE* PageFor(const WORD* pKey, UINT n)
{
    if (n + 1 < kKeyLevels && LevelExists(n + 1))
        return EngKeyLevelLookup(pKey, n);
    return Head(n);
}

int InsertAt(const WORD* pSearch, const WORD* pKey, UINT n, BYTE* pItem);

// Creates level n: a page that becomes its head and holds every item of level n - 1 under its
// first key. The level below then has one, two or three items (the first block, or the two
// pages of a split, or a block and the one or two blocks its split made), all in one page; a
// new page linked before the old first item is entered as well as the old one.
int CreateLevel(UINT n)
{
    BYTE* pPage = NewPage(n);
    if (pPage == nullptr)
        return 1;
    Head(n) = pPage;
    for (BYTE* pItem = Head(n - 1); pItem != nullptr; pItem = KeyBlockNext(pItem)) {
        WORD awFirst[kKeyWords];
        FirstKey(pItem, awFirst);
        if (InsertAt(awFirst, awFirst, n, pItem) != 0)
            return 1;
    }
    return 0;
}

// After the page's first entry became (k, ...): its entry in the level above, which carries the
// page's former first key, takes k as well.
int RekeyAbove(const WORD* pFormer, const WORD* pKey, UINT n, BYTE* pPage)
{
    if (n + 1 >= kKeyLevels || !LevelExists(n + 1))
        return 0;
    return InsertAt(pFormer, pKey, n + 1, pPage);
}

// Splits the full page at place p for the new entry (k, item), then enters the new page into
// the level above under its first key.
int SplitPage(BYTE* pPage, UINT p, const WORD* pKey, BYTE* pItem, UINT n)
{
    // A tenth level does not exist.
    if (n == kKeyTopLevel)
        return 1;
    BYTE* pNew = NewPage(n);
    if (pNew == nullptr)
        return 1;
    KEYPAGE* pOld = KeyPageOf(pPage);
    KEYPAGE* pN = KeyPageOf(pNew);
    if (p == 0 || p == kKeyPageEntries) {
        // Alone in a page before or after the old one; the old page keeps its 169 entries.
        EngKeyLevelLink(p == 0 ? 0 : 1, pNew, pPage);
        std::memcpy(pN->aEntries[0].awKey, pKey, sizeof pN->aEntries[0].awKey);
        pN->aEntries[0].pItem = pItem;
        SetCount(pNew, 1);
    } else {
        // Entries p..168 move to the new page after the old one; the old keeps 0..p-1 and the
        // new entry at p.
        EngKeyLevelLink(1, pNew, pPage);
        const UINT cMove = kKeyPageEntries - p;
        std::memcpy(pN->aEntries, pOld->aEntries + p, cMove * sizeof(KEYPAGEENTRY));
        SetCount(pNew, cMove);
        std::memcpy(pOld->aEntries[p].awKey, pKey, sizeof pOld->aEntries[p].awKey);
        pOld->aEntries[p].pItem = pItem;
        SetCount(pPage, p + 1);
    }
    // The old page's entry above keeps its key; the new page is entered under its first key
    // (a level made now takes both pages).
    WORD awFirst[kKeyWords];
    FirstKey(pNew, awFirst);
    return InsertAt(awFirst, awFirst, n + 1, pNew);
}

// EngKeyLevelInsert's steps, with pages from the reserve first.
int InsertAt(const WORD* pSearch, const WORD* pKey, UINT n, BYTE* pItem)
{
    assert(n >= 1 && n < kKeyLevels && "pages are levels 1 to 9");
    if (!LevelExists(n) && CreateLevel(n) != 0)
        return 1;
    BYTE* pPage = PageFor(pSearch, n);
    if (pPage == nullptr)
        return 1;
    KEYPAGE* pP = KeyPageOf(pPage);
    UINT p = 0;
    const UINT c = KeyPageCount(pPage);
    if (EngKeyLevelFindPlace(pSearch, pPage, &p) == 0) {
        // A hit: the entry is re-keyed (or, with the same key, given the item).
        WORD awFormer[kKeyWords];
        std::memcpy(awFormer, pP->aEntries[p].awKey, sizeof awFormer);
        std::memcpy(pP->aEntries[p].awKey, pKey, sizeof awFormer);
        pP->aEntries[p].pItem = pItem;
        if (p == 0 && Compare(awFormer, pKey) != 0)
            return RekeyAbove(awFormer, pKey, n, pPage);
        return 0;
    }
    if (c >= kKeyPageEntries)
        return SplitPage(pPage, p, pKey, pItem, n);
    WORD awFormer[kKeyWords] = {};
    if (c > 0)
        std::memcpy(awFormer, pP->aEntries[0].awKey, sizeof awFormer);
    std::memmove(pP->aEntries + p + 1, pP->aEntries + p, (c - p) * sizeof(KEYPAGEENTRY));
    std::memcpy(pP->aEntries[p].awKey, pKey, sizeof pP->aEntries[p].awKey);
    pP->aEntries[p].pItem = pItem;
    SetCount(pPage, c + 1);
    if (p == 0 && c > 0)
        return RekeyAbove(awFormer, pKey, n, pPage);
    return 0;
}

}  // namespace

int EngKeyLevelFind(const WORD* pKey, const BYTE* pPage, UINT* pPos)
{
    const UINT c = KeyPageCount(pPage);
    *pPos = 0;
    if (c == 0)
        return -1;
    const KEYPAGE* pP = KeyPageOf(pPage);
    UINT i = c - 1;
    while (i > 0 && Compare(pKey, pP->aEntries[i].awKey) < 0)
        --i;
    *pPos = i;
    const int cmp = Compare(pKey, pP->aEntries[i].awKey);
    return cmp == 0 ? 0 : (cmp > 0 ? 1 : -1);
}

int EngKeyLevelFindPlace(const WORD* pKey, const BYTE* pPage, UINT* pPos)
{
    const int r = EngKeyLevelFind(pKey, pPage, pPos);
    if (r != 1)
        return r;
    *pPos += 1;
    return -1;
}

BYTE* EngKeyLevelLookup(const WORD* pKey, UINT n)
{
    assert(n < kKeyLevels && "key index level out of range");
    if (n == kKeyTopLevel || !LevelExists(n + 1))
        return Head(n);
    BYTE* pPage = n + 2 < kKeyLevels && LevelExists(n + 2) ? EngKeyLevelLookup(pKey, n + 1) : Head(n + 1);
    if (pPage == nullptr) {
        EngKeyIndexNotice(kEngNoticeIndexLevels);
        return nullptr;
    }
    UINT pos = 0;
    (void)EngKeyLevelFind(pKey, pPage, &pos);
    if (KeyPageCount(pPage) == 0) {
        EngKeyIndexNotice(kEngNoticeIndexLevels);
        return nullptr;
    }
    return KeyPageOf(pPage)->aEntries[pos].pItem;
}

UINT KeyLevelCount()
{
    UINT c = 0;
    while (c + 1 < kKeyLevels && LevelExists(c + 1))
        ++c;
    return c;
}

bool KeyLevelTopFull()
{
    return LevelExists(kKeyTopLevel) && KeyPageCount(Head(kKeyTopLevel)) >= kKeyPageEntries;
}

bool KeyLevelReserve(UINT cPages)
{
    if (!TakeSpares(cPages))
        return false;
    g_eng.keyIndex.fReserveHeld = 1;
    return true;
}

void KeyLevelDropReserve()
{
    FreeSpares();
    g_eng.keyIndex.fReserveHeld = 0;
}

int EngKeyLevelInsert(const WORD* pSearch, const WORD* pKey, UINT n, BYTE* pItem)
{
    assert(n >= 1 && n < kKeyLevels && "pages are levels 1 to 9");
    // Inside a block operation that took its pages ahead, the insertion draws on them alone.
    if (g_eng.keyIndex.fReserveHeld != 0)
        return InsertAt(pSearch, pKey, n, pItem);
    if (KeyLevelTopFull()) {
        EngKeyIndexNotice(kEngNoticeIndexBlock);
        return 1;
    }
    if (!TakeSpares(PagesForInsert(n)))
        return 1;
    const int r = InsertAt(pSearch, pKey, n, pItem);
    FreeSpares();
    return r;
}

void EngKeyLevelLink(int fAfter, BYTE* pNew, BYTE* pExisting)
{
    if (pNew == nullptr || pExisting == nullptr) {
        EngKeyIndexNotice(kEngNoticeIndexLevels);
        return;
    }
    if (fAfter != 0) {
        BYTE* pNext = KeyBlockNext(pExisting);
        KeyBlockSetPrev(pNew, pExisting);
        KeyBlockSetNext(pNew, pNext);
        if (pNext != nullptr)
            KeyBlockSetPrev(pNext, pNew);
        KeyBlockSetNext(pExisting, pNew);
        return;
    }
    BYTE* pPrev = KeyBlockPrev(pExisting);
    KeyBlockSetPrev(pNew, pPrev);
    if (pPrev != nullptr)
        KeyBlockSetNext(pPrev, pNew);
    else
        Head(KeyItemLevel(pExisting)) = pNew;
    KeyBlockSetPrev(pExisting, pNew);
    KeyBlockSetNext(pNew, pExisting);
}

void EngKeyLevelUnlink(BYTE* pItem)
{
    BYTE* pPrev = KeyBlockPrev(pItem);
    BYTE* pNext = KeyBlockNext(pItem);
    if (pPrev != nullptr)
        KeyBlockSetNext(pPrev, pNext);
    else
        Head(KeyItemLevel(pItem)) = pNext;
    if (pNext != nullptr)
        KeyBlockSetPrev(pNext, pPrev);
}

void EngKeyLevelDelete(const WORD* pKey, UINT n)
{
    assert(n >= 1 && n < kKeyLevels && "pages are levels 1 to 9");
    if (!LevelExists(n))
        return;
    BYTE* pPage = EngKeyLevelLookup(pKey, n);
    if (pPage == nullptr)
        return;
    UINT pos = 0;
    if (EngKeyLevelFind(pKey, pPage, &pos) != 0)
        return;
    KEYPAGE* pP = KeyPageOf(pPage);
    const UINT c = KeyPageCount(pPage);
    std::memmove(pP->aEntries + pos, pP->aEntries + pos + 1, (c - pos - 1) * sizeof(KEYPAGEENTRY));
    SetCount(pPage, c - 1);
    if (c == 1) {
        // The page is empty: it leaves its level (the head moves on when it was first), and its
        // own entry above, which carried the same key, goes with it.
        EngKeyLevelUnlink(pPage);
        EngHeapFree(pPage);
        if (n < kKeyTopLevel)
            EngKeyLevelDelete(pKey, n + 1);
        return;
    }
    if (pos == 0)
        (void)RekeyAbove(pKey, pP->aEntries[0].awKey, n, pPage);
}

void EngKeyLevelFreeFrom(UINT n)
{
    if (n == 0 || n >= kKeyLevels)
        return;
    if (n + 1 < kKeyLevels && LevelExists(n + 1))
        EngKeyLevelFreeFrom(n + 1);
    BYTE* p = Head(n);
    while (p != nullptr) {
        BYTE* pNext = KeyBlockNext(p);
        EngHeapFree(p);
        p = pNext;
    }
    Head(n) = nullptr;
}

void EngKeyIndexFreeLevels()
{
    EngKeyLevelFreeFrom(1);
    BYTE* p = Head(0);
    while (p != nullptr) {
        BYTE* pNext = KeyBlockNext(p);
        EngHeapFree(p);
        p = pNext;
    }
    KeyLevelDropReserve();
    g_eng.keyIndex = ENGKEYINDEX{};
}
