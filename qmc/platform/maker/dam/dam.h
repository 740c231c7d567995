// dam.h: block memory, the maker's arrays of fixed-size records kept in blocks and reached by
// index, whose list headers the engine embeds in its own records.
#pragma once

#include "platform/win/wintypes.h"

#include <type_traits>

// A list header. The engine embeds headers in records that it swaps by whole-block copies and
// copies headers itself, so the header is plain data and holds no pointer to itself; its blocks
// live in a block table on the block-memory heap.
//
// Every block holds the same number of records, cPerBlock = cbBlock / cbRecord (at least one),
// and block k holds records k * cPerBlock onwards, contiguously. Blocks never move: a record
// keeps its address until it is truncated, reset or compressed away.
//
// The current-record fields: while a block is locked, pCurrent points at record iCurrent and
// iFirst..iLast are the records of the locked block that exist (never past cRecords - 1).
// Callers step inside the locked block themselves (index and pointer by one record while the
// index stays within iFirst..iLast) and call _DAMnext or _DAMprev only at a block edge. A caller
// may clear pCurrent itself; the list then counts as not locked.
struct DAMLIST {
    BYTE** ppBlocks;     // block table: cBlocks pointers, room for cBlockSlots; null when empty
    DWORD cBlocks;       // blocks allocated
    DWORD cBlockSlots;   // entries the block table has room for
    DWORD cbRecord;      // bytes per record
    DWORD cbBlock;       // block size in bytes as given at initialisation
    DWORD cPerBlock;     // records per block
    DWORD cRecords;      // record count (for a text list, whose records are whole blocks, the block count)
    DWORD dwBlockArg;    // the argument of the last DAMaddblk, kept for the list's owner
    DWORD iCurrent;      // current record index
    DWORD iFirst;        // first index of the locked block
    DWORD iLast;         // last index of the locked block
    BYTE* pCurrent;      // the current record, null when no block is locked
};
static_assert(std::is_trivially_copyable_v<DAMLIST>, "list headers are copied as plain bytes");

// The heap block memory draws on, made on first use (tests count its blocks and make its
// allocations fail).
HANDLE DamHeap();

// Initialises a header in place for records of cbRecord bytes in blocks of cbBlock bytes (a
// block smaller than a record holds one record). Text lists use cbRecord == cbBlock. Whatever the
// header held before is overwritten, not freed. FALSE for a record size of 0.
BOOL DAMinit(DAMLIST* h, DWORD cbRecord, DWORD cbBlock);
// A new header on the block-memory heap, initialised as DAMinit does, or null.
DAMLIST* DAMalloc(DWORD cbRecord, DWORD cbBlock);
// Frees every block of a header of DAMalloc and the header itself. Null is allowed.
void DAMfree(DAMLIST* h);
// Drops every record and block; the sizes stay, so the list can be used again. The current
// pointer is cleared too (callers clear it first anyway).
void DAMreset(DAMLIST* h);

// Appends a copy of the cbRecord bytes at pSource, or a zeroed record that the caller fills
// when pSource is null. The current-record fields stay where they are (a locked last block
// grows to take the new record). Answers the new record, or null when memory is refused, in
// which case the list is exactly as it was.
void* DAMadd(DAMLIST* h, const void* pSource);
// Adds one block to the end of the block table, whatever dwArg says (it is kept in dwBlockArg
// for the list's owner); the record count does not change, so the block's records do not exist
// yet. 0 when memory is refused, with the list as it was.
BOOL DAMaddblk(DAMLIST* h, DWORD dwArg);
// Raises the record count to the end of the last block, zeroing the records it makes, so that
// after DAMaddblk the new block's records exist and can be locked from the first and filled in
// place. 0 when the list has no block.
BOOL DAMexp2blk(DAMLIST* h);
// Appends a record as DAMadd does (a copy of pSource, or zeroed) and writes the new record
// count to *pcRecords when that is not null; raising the current index is left to the caller.
// 0 when memory is refused, with the list as it was.
BOOL DAMexpand(DAMLIST* h, const void* pSource, DWORD* pcRecords);

// The record at iRecord, or null at or beyond the count. The current-record fields stay as
// they are.
void* DAMlock(DAMLIST* h, DWORD iRecord);
// How many times DAMlock was called since the process started: walkers that step inside a
// locked block are measured by it.
[[nodiscard]] DWORD DamLockCalls();
// DAMlock that also stores the answer in *ppRecord.
void* DAMlockVmem(DAMLIST* h, DWORD iRecord, void** ppRecord);
// Locks the block of record iRecord and makes the record current (iCurrent, iFirst, iLast,
// pCurrent). DAMlockx is for a list with no block locked, _DAMxlock for one that has one; both
// answer the record, or null at or beyond the count with the fields unchanged.
void* DAMlockx(DAMLIST* h, DWORD iRecord);
void* _DAMxlock(DAMLIST* h, DWORD iRecord);
// Move the current record one forward or back, across a block edge or inside the block, and
// answer it; 0 at the last (first) record or when no block is locked, fields unchanged.
void* _DAMnext(DAMLIST* h);
void* _DAMprev(DAMLIST* h);
void* DAMnext(DAMLIST* h);
void* DAMprev(DAMLIST* h);
// Blocks stay in memory, so an unlock has nothing to write back: non-zero when iRecord exists.
// The current-record fields stay as they are. fFlag is accepted and not used.
BOOL DAMunlock(DAMLIST* h, DWORD iRecord, DWORD fFlag);

// Copies record iRecord out to pDest / overwrites it from pSource. 0 at or beyond the count.
BOOL DAMcopy(DAMLIST* h, DWORD iRecord, void* pDest);
BOOL DAMreplace(DAMLIST* h, DWORD iRecord, const void* pSource);
// Keeps the first cKeep records and frees the blocks that then hold none. A current record
// that is dropped moves to the new last record (the lock is cleared when none is left).
// Asking to keep at least the count changes nothing. Answers 1.
BOOL DAMtrunc(DAMLIST* h, DWORD cKeep);
// Frees blocks past the last record (those added with DAMaddblk and never filled) and fits the
// block table to what remains. dwValue is accepted and not used. Answers 1; 0 only when the
// table cannot be refitted, which leaves the list as it was.
BOOL DAMcompress(DAMLIST* h, DWORD dwValue);
// Copies cCount records, from record iSrcFirst of the list that pSrcCopy describes, into hDest
// from record iDest on: records that exist are overwritten, the rest appended. pSrcCopy is
// usually a copy of a header whose original still owns the blocks and is reset later, so
// nothing is taken from it; the bytes are copied into hDest's own blocks. 0, with hDest as it
// was, when the source lacks the records, iDest lies beyond hDest's count, the record sizes
// differ, the two share their blocks, or memory is refused.
BOOL DAMxfer(const DAMLIST* pSrcCopy, DAMLIST* hDest, DWORD iSrcFirst, DWORD iDest, DWORD cCount);
