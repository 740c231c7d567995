// linestate.h: resetting the formatter's running line state at the start of a formatting pass.
#pragma once

// Sets the running line values from the current page format: widths, counts and justification
// totals 0, minimum positions -1, the line's left edge at the left margin plus the first-line
// indent when that applies; the line list's current entry becomes the pass's start.
void FmtResetLineState();
