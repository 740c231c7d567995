// relayout.h: the page laid out again when its definition changed, and the break classes that
// the page geometry is recomputed from.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// The class byte of a break code (the break table's flags of index 0xD0 - code, or of the
// subgroup for group 0xD0) adjusted to the columns in force: without columns bits 0x03 are
// cleared, with balanced columns bit 0x01, and with columns a class with bit 0x08 gets 0x02.
// 1 with *pbClass 0 for a code that is no break (an index beyond 34), else 0.
int FmtBreakClass(BYTE bCode, BYTE bSubgroup, BYTE* pbClass);
// 1 when the two page records agree in every field a fill from the page definition writes.
[[nodiscard]] bool FmtPageDefinitionSame(const DSPPAGE& a, const DSPPAGE& b);
// Lays the current page out again when its definition changed: 1 when nothing was to be done (a
// re-layout runs already, or neither fmtMode 0x10 nor step flag 0x08 asks while the cursor lies
// beyond the reformat range, or the page is as its definition gives it), 2 when the page record
// changed: its definition fields are swapped in (at most three passes, until a fill gives the
// same record), the line limits recomputed and the page's text asked to be reformatted. Always
// clears fmtMode 0x38.
int FmtRelayoutPage();
// After a page code was put in: when its page still waits for the re-layout it asked for (fmtMode
// 0x08 or 0x10, the reformat that met the code having ended before any line end), the page is
// laid out again now (FmtRelayoutPage); a re-layout that found nothing to do yet (a replay) leaves
// the request for the line end. Answers FmtRelayoutPage's result, 0 when nothing was pending.
int FmtRelayoutPendingPage();
