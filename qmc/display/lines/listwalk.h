// listwalk.h: reaching the records of a display list: the forward cursor, the single-slot
// record cache, and the LINESTATE of any line recovered from its page.
#pragma once

#include "display/lines/dsplists.h"
#include "engine/linestaterec.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

struct DRAWCTX;

// Sets pCursor on record iRecord of pList: locks it (DAMlock) and keeps the first and last index
// of its block that exist. Answers the record, or null (the cursor's record cleared) when
// iRecord is at or past the list's count.
BYTE* DspCursorSet(DSPLISTCURSOR* pCursor, DAMLIST* pList, DWORD iRecord);
// The record after the cursor's: inside the locked block by pointer alone, with no block-memory
// call; at the block's edge by locking the next block (DspCursorSet). Null, with no lock taken,
// past the list's last record or for a cursor without a record.
BYTE* DspCursorNext(DSPLISTCURSOR* pCursor, DAMLIST* pList);

// Record iRecord of pList through the cache pSlot: when the slot holds a record of the same
// block (same quotient by the records per block), its pointer moves by the difference in
// records and no lock is taken; otherwise the record is locked. The slot keeps iRecord, or
// kDspSlotEmpty and null when the record is at or past the list's count.
void* DspSlotRecord(DSPLISTSLOT* pSlot, DAMLIST* pList, DWORD iRecord);
// Empties a slot.
void DspSlotClear(DSPLISTSLOT* pSlot);

// The state before line iLine of the drawing context's list set: the line's page (its index into
// *piPage), that page's startState advanced with VwLineStateAdvance over every line of the page
// before iLine. A line or page record that cannot be reached stops it where it stands: *piPage
// and *pState keep what was last stored in them.
void DspLineStateAtLine(DRAWCTX* pCtx, DWORD iLine, DWORD* piPage, LINESTATE* pState);
