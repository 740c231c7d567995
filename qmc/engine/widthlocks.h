// widthlocks.h: the engine's side of a font's width records: building them (the base font's
// first) and locking one for the formatter's measuring.
#pragma once

#include "platform/win/wintypes.h"

struct DAMLIST;
struct FONTCACHE;
struct WIDTHREC;

// Builds the records of actual font wFont: first those of wBase when it is given (not 0xFFFF)
// and not built yet, then the font's own (a variant's from its base). 0, or 1 when a record
// could not be built (the font's index then says 0xFFFF).
int EngBuildWidthRecords(WORD wFont, BOOL fVariant, FONTCACHE* pCache, WORD wBase);
// Locks width record wIndex of the list and counts the lock; the first lock notes the record's
// own index and its table as the locked table. Null for index 0xFFFF, an index past the list or
// a record without table. The record stays valid while no other block of the list is locked.
[[nodiscard]] WIDTHREC* EngLockWidthRecord(WORD wIndex, DAMLIST* pList);
