// delayed.h: the delayed codes that come due at a page start: which entries of the table are
// due, the markers that a page start inserts for them, and the test of a marker's list.
#pragma once

#include "platform/win/wintypes.h"

// 0 when entries of the table are due at the current page (pageCount), with dueCount and
// dueFirst set (the due entries stand at the end of the table); else 1, dueCount 0.
[[nodiscard]] int FmtDueDelayedCodes();
// Inserts after the cursor the due-code marker 0xD1/0x16, whose data is a count byte and the
// due 6-byte entries, followed by the end marker 0xD1/0x17; the cursor stays in front of them.
void FmtInsertDueCodes();
// 0 when a marker's data (cb bytes at p: count byte and entries) lists exactly the due entries,
// else 1.
[[nodiscard]] int FmtDueCodesDiffer(const BYTE* p, UINT cb);
