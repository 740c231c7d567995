// reclists.h: the engine's routines over block-memory record lists (stepping, counted records,
// rectangle lists, the numbered list) and the paged byte buffer BYTEPOOL.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

#include <type_traits>

// ---- Record lists ----------------------------------------------------------------------------

// Record index of list; inside the locked block the current pointer moves by
// (iRecord - iCurrent) x record size and no lock changes, also for an index before the current
// one; outside it the record's block is locked (_DAMxlock when a block is locked, DAMlockx when
// none is). Either way iRecord becomes current. Null when the record cannot be had.
[[nodiscard]] void* EngListRecord(DAMLIST* pList, DWORD iRecord);

// The head of a record that is shared by several users (font records and the like): its shared
// data, its own index, the working pointer its users read, and the count of users.
struct ENGCOUNTEDREC {
    void* pShared;    // the data behind the record
    WORD wIndex;      // the record's index in its list, noted on first use
    void* pWorking;   // what users read: pShared, copied on first use
    WORD cUses;       // users of the record
};

// The "no record" index of EngListLockCounted.
inline constexpr WORD kEngNoRecord = 0xFFFF;

// Locks record wIndex of pList (DAMlock) and adds one use. The first use copies the shared
// data pointer into the working pointer and notes the index. Null for kEngNoRecord, when the
// record cannot be locked, and when the record has no data to work on; in that last case the
// use just added is given back, so that no caller holds a use it cannot release.
[[nodiscard]] ENGCOUNTEDREC* EngListLockCounted(WORD wIndex, DAMLIST* pList);

// A rectangle of a flow-around list, in document units (1/1200 inch).
struct ENGRECT {
    WORD left;
    WORD top;
    WORD right;
    WORD bottom;
};
static_assert(sizeof(ENGRECT) == 8, "rectangle records are four 16-bit values");

// Two rectangles overlap when each one's left is below the other's right and each one's top is
// below the other's bottom; rectangles that only touch do not.
[[nodiscard]] bool EngRectsOverlap(const ENGRECT& a, const ENGRECT& b);

// Appends {left, top, right, bottom} to a list of ENGRECT records and makes it current. 0 when
// the record cannot be added or locked (the list is then as it was).
[[nodiscard]] int EngRectListAdd(DAMLIST* pList, WORD left, WORD top, WORD right, WORD bottom);
// 1 for an empty list; 0 at the first rectangle (from record 0) that overlaps the given one;
// 1 when none does.
[[nodiscard]] int EngRectListMisses(DAMLIST* pList, WORD left, WORD top, WORD right, WORD bottom);
// Hands every rectangle of the list that overlaps the given one to the formatter's wrap
// computation and keeps, in the engine state's clip edges, the smallest left and top and the
// largest right and bottom it returns. 1 when any overlapped; 0 when none did or the list is
// empty, leaving the clip edges as they were.
[[nodiscard]] int EngRectListClip(DAMLIST* pList, WORD left, WORD top, WORD right, WORD bottom);

// The record that EngNumberedListAppend numbers: a 9-byte key and, after it, a value that says
// whether the record takes part (0: it does not).
inline constexpr size_t kEngNumberedKeyBytes = 9;
struct ENGNUMBEREDSRC {
    BYTE key[kEngNumberedKeyBytes];
    DWORD dwValue;
};
// A record of the engine's numbered list: a slot left null, then a heap copy of the key.
struct ENGNUMBEREDREC {
    void* pReserved;
    BYTE* pKey;   // kEngNumberedKeyBytes bytes on the engine heap
};

// Adds pSource to the engine's numbered list when its value is not 0: an empty list first
// gets a block (EngDamEnsureBlock). The current record is filled with {null, a heap copy of the
// key}, the engine state's number rises and is given to the formatter's current line record,
// the current record moves on (a record is added with DAMexpand when the list has none
// further; that record is made before anything is filled) and bit kEngLineChangeNumbered of
// the line-change flags is set. 1 when the record was added; 0 when nothing was added (a value
// of 0, or memory ran out: notice 1 is queued, and the list, the number and the flags stay).
int EngNumberedListAppend(const ENGNUMBEREDSRC* pSource);

// Frees *ppHolder (an engine-heap record whose first field points at the first node of a
// chain of engine-heap nodes, each pointing at the next in its first field), the whole chain,
// and clears the holder. A null holder or record does nothing.
void EngFreeChainRecord(void** ppHolder);

// A record whose first byte is followed by a pointer to an engine-heap block it owns.
struct ENGBLOCKREC {
    BYTE bKind;
    void* pBlock;
};
// Frees pRecord->pBlock and clears it.
void EngFreeRecordBlock(ENGBLOCKREC* pRecord);

inline constexpr size_t kEngZeroRecordBytes = 20;
// A zeroed kEngZeroRecordBytes-byte record from the engine heap, or null.
[[nodiscard]] void* EngAllocZeroRecord();

// ---- Paged byte buffers ----------------------------------------------------------------------

// A growable byte store in pages of a fixed size, from the engine heap. Byte n lies in page
// n / cbPage at n % cbPage; cbUsed <= cbHigh <= cPages x cbPage.
struct BYTEPOOL {
    BYTE** ppPages;    // page table, null until the first page exists
    DWORD cbPage;      // bytes per page
    DWORD cPages;      // pages allocated (a page counts only once it exists)
    DWORD cCapacity;   // entries the page table has room for; grows by kEngPageTableStep
    DWORD cbHigh;      // high-water length: reads may reach up to it
    DWORD cbUsed;      // length: the next append starts here
};
static_assert(std::is_trivially_copyable_v<BYTEPOOL>);

inline constexpr DWORD kEngPageTableStep = 64;

// Appends cb bytes from pSource (nothing is copied for a null source, the bytes are only
// reserved), adding pages while cPages x cbPage < cbUsed + cb. 1, or 0 when memory is refused
// or the length would pass 4 GB: cbUsed and cbHigh then stay and every byte reads as before
// (pages made before the failure stay allocated and counted).
[[nodiscard]] int EngPagedAppend(BYTEPOOL* pBuf, const void* pSource, DWORD cb);
// Copies cb bytes from position pos to pDest. 0 when pos + cb passes the high-water length; 1
// without copying when pDest is null.
[[nodiscard]] int EngPagedRead(const BYTEPOOL* pBuf, DWORD pos, void* pDest, DWORD cb);
// When cb is not above the length, the length and the high-water length become cb. Answers
// the length.
DWORD EngPagedTruncate(BYTEPOOL* pBuf, DWORD cb);
// Frees the pages from the last down and the page table; the table pointer and the four
// counts become 0, the page size stays.
void EngBytePoolFree(BYTEPOOL* pBuf);

// The same operations under the byte pool's names.
[[nodiscard]] inline int EngBytePoolAppend(BYTEPOOL* pBuf, const void* pSource, DWORD cb)
{
    return EngPagedAppend(pBuf, pSource, cb);
}
[[nodiscard]] inline int EngBytePoolRead(const BYTEPOOL* pBuf, DWORD pos, void* pDest, DWORD cb)
{
    return EngPagedRead(pBuf, pos, pDest, cb);
}
inline DWORD EngBytePoolTruncate(BYTEPOOL* pBuf, DWORD cb)
{
    return EngPagedTruncate(pBuf, cb);
}
