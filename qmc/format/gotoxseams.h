// gotoxseams.h: the formatter's moves to a horizontal position within the cursor's line and the
// running horizontal counter's setter, until the formatter's stepping measures lines whole.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: moves within the cursor's line to the code nearest horizontal position x (1/1200 inch,
// FmtCursorX's measure). The stand-in goes back to the line start, then steps forward while the
// position is below x, and at x over the codes that take no width; it never crosses a break code
// or the end of the text. Records its call with x.
void FmtGotoXInLine(LONG x);
// SEAM: FmtGotoXInLine that stops at break codes; the stand-in is the same walk.
void FmtGotoXStopAtBreak(LONG x);
// SEAM: sets the running horizontal counter (the width run of the line so far); records it.
void FmtSetRunningX(WORD wRunningX);
// The running horizontal counter that FmtSetRunningX sets.
[[nodiscard]] WORD FmtRunningX();
