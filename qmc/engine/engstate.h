// engstate.h: ENGSTATE, the one engine state record that every engine routine reads and
// writes, and the engine heap it holds.
#pragma once

#include "engine/reclists.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

// Bits of ENGSTATE::bLineChange.
inline constexpr BYTE kEngLineChangeNumbered = 0x01;   // a record joined the numbered list

// The fields are grouped in the record's regions, in order: engine-wide state, then (to come)
// the current document's prefix block and document block, then engine-wide state after them.
// Only the main thread touches it.
struct ENGSTATE {
    // ---- Region 1: engine-wide state before the document blocks ----
    HANDLE hHeap;              // the private heap of every engine allocation; see EngHeap
    // The notice list of EngQueueNotice: 8-byte entries, their text pool and their count. The
    // first notice makes the list and its pool; until then the list's record size is 0.
    DAMLIST noticeList;        // ENGNOTICE records, 80 per block
    BYTEPOOL noticeText;       // the notices' texts, in 512-byte pages
    WORD cNotices;             // notices added since the engine started

    // ---- Region 2 and 3: the current document's prefix block and document block (to come) ----

    // ---- Region 4: engine-wide state after the document blocks ----
    DAMLIST numberedList;      // ENGNUMBEREDREC records of EngNumberedListAppend
    WORD wNumberedLast;        // the number given last by EngNumberedListAppend
    BYTE bLineChange;          // kEngLineChange* bits for the formatter's line bookkeeping
    ENGRECT rcClip;            // the edges kept by EngRectListClip, document units
};

// The engine state.
extern ENGSTATE g_eng;

// The engine heap: the private heap whose handle the engine state holds, made on first use.
// Null only when no heap can be made.
HANDLE EngHeap();
// Frees a block of the engine heap; null is allowed.
void EngHeapFree(void* p);

// Frees what the engine holds for the whole run (the notice list and its texts, the numbered
// list, the string pool) and the engine heap, and clears the engine state, as at start.
void EngStateShutdown();
