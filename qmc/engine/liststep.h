// liststep.h: stepping through a block-memory record list and reaching a record, growing the
// list by whole blocks where the record does not exist yet.
#pragma once

#include "platform/maker/dam/dam.h"

// Makes the record after the current one current (record 0 when none is current) and answers
// it, moving inside the locked block when it can. When the list has no next record it grows by
// one block at its end (the new records zeroed). Throws CQuillmarkException(1) when the list
// cannot grow or the record cannot be locked.
void* EngListNext(DAMLIST* pList);
// The records of a list the formatter has laid out: those up to its current record, 0 when none
// is current. The list grows a block at a time and keeps the records of a longer earlier layout,
// so its record count also holds records that are not laid out.
[[nodiscard]] DWORD EngListLaidOut(const DAMLIST* pList);
// Makes record iRecord current and answers it (EngListRecord: inside the locked block by pointer
// arithmetic), first growing the list block by block until the record exists. Throws
// CQuillmarkException(1) when the list cannot grow or the record cannot be locked.
void* EngListSeek(DAMLIST* pList, DWORD iRecord);
