// insseams.h: the formatter's services that code insertion calls, until the formatter's own
// records exist. Their answers come from g_fmt (format/fmtstate.h).
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the 16-bit value the formatter derives from a code (0xD9 matches, page codes);
// answers g_fmt.wDerivedValue. Records the word.
WORD FmtDerivedValue(WORD wCode, const BYTE* pData);
// SEAM: the formatter takes in the code after the cursor (its per-code state update, or the
// takeover of an older page code's values). Records the word.
void FmtTakeCodeState(WORD wCode);
// SEAM: the formatter re-inserts the codes it collected at a marker. Records the marker.
void FmtReinsertCollected(BYTE hMark);
// SEAM: the formatter's column-start test at the cursor; answers g_fmt.bColumnStart.
int FmtColumnStartTest();
// SEAM: the formatter's filter test of a code while style codes are filtered (the insertion
// filter byte's bit 0x01); non-zero when the code is filtered out. Answers g_fmt.bFilterTest and
// records the word.
int FmtFilterTest(WORD wCode);
// SEAM: the formatter takes its copy of the cursor state at the cursor (the selection display
// reads it). Records the call.
void FmtTakeCursorState();
