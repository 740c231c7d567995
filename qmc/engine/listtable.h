// listtable.h: the table of a document's 27 text-store lists and the routines that give a
// list its first block from it.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

// One list of the table: its record and block sizes in bytes, the argument its first block is
// requested with, and whether that block is made when the document is created (else when the
// list is first used).
struct ENGLISTDEF {
    WORD cbRecord;
    WORD cbBlock;
    WORD wArg;
    WORD fFirstBlock;
};

inline constexpr size_t kEngTextLists = 27;
// Made from the display lists' table (records per block, first-block argument and flag) and
// their record sizes (DspListRecordSize).
extern const ENGLISTDEF kEngTextListTable[kEngTextLists];

// The table row whose record and block sizes a list was made with, or null for a list that is
// not one of the table's (rows that share both sizes share their argument too).
[[nodiscard]] const ENGLISTDEF* EngListDefFor(const DAMLIST* pList);

// Makes sure pList has a locked block, so that its callers can fill the current record next:
// 1 when it has one; 1 when it has records and the first could be locked; 1 when it was empty
// and a block could be added (DAMaddblk with the table's argument for the list, 0 for a list
// not in the table, then DAMexp2blk) and locked at its first record; otherwise queues notice 1
// and answers 0, with the list as it was.
[[nodiscard]] int EngDamEnsureBlock(DAMLIST* pList);

// Initialises a document's 27 lists from the table, in order: each gets its sizes (DAMinit) and,
// when its first-block flag is set, a first block (DAMaddblk with its argument, DAMexp2blk).
// Then the 27 lock parameters are set to 0. When a first block cannot be added, every list
// initialised so far is reset and 0 is answered (the lock parameters untouched); else 1.
[[nodiscard]] int EngInitDocLists(DAMLIST lists[kEngTextLists], DWORD lockParams[kEngTextLists]);
// Locks every list that holds records at its lock parameter; false when one cannot be locked
// (the lists locked before it stay locked).
[[nodiscard]] bool EngLockDocLists(DAMLIST lists[kEngTextLists], const DWORD lockParams[kEngTextLists]);
