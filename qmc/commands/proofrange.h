// proofrange.h: the range of a proofing check job set up in the text (the range-end code and
// marker, the cursor at the range's start), and the as-you-go check of the pages of a range.
#pragma once

#include "platform/win/wintypes.h"

struct PRFCHECKJOB;
struct PRFAYGRECORD;

// The first step of a check job. With the job's return-first flag the cursor first goes to the
// engine's saved position. The job's range-start marker is renewed at the cursor (the old one
// freed, the new one with flag 0x40) and the substructure state stored in the job. With a
// selection on, scope 5 takes the selection's ends as the range (for a table selection the first
// cell and the cell after the last), and the selection is ended unless the job keeps it. Unless
// the scope is 4, 9 or 11 to 24 the cursor moves to the range's end, where the range-end code and
// its marker are placed unless the cursor is at the very start of the text, and returns to the
// range-start marker. Then it moves to the range's start and, when the range-end code stands
// just before it, steps back over it. 0, or the end move's non-zero answer at once (scope 10: 1
// when the page-count dialog was cancelled, 3 for 0 pages), before any code is placed.
[[nodiscard]] int PrfSetCheckRange(PRFCHECKJOB* pJob, int nScope);
// Moves the cursor to the job's range-start marker when it has one.
void PrfGotoRangeStart(PRFCHECKJOB* pJob);
// The as-you-go check of the pages iFirst to iLast (page-list indexes, both included): every page
// whose proofed-modes byte lacks one of the record's wanted modes is checked with scope 8 (any
// page but the current one after bringing the formatter to it; one it cannot reach, or whose
// record cannot be locked, is skipped) and gets the wanted modes. 1 when a page was checked,
// else 0. Nothing runs, answering 0, while a check job runs, input-state bit 0x02 is set, the
// record has no view or a busy word set, or a dialog hosting a document view is open.
[[nodiscard]] int PrfCheckPages(PRFAYGRECORD* pRecord, DWORD iFirst, DWORD iLast);
