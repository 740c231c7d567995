// linestate.h: resetting the formatter's running line state, at the start of a formatting pass
// and at the start of each line.
#pragma once

// Sets the running line values from the current page format: widths, counts and justification
// totals 0, minimum positions -1, the line's left edge at the left margin plus the first-line
// indent when that applies; the line list's current entry becomes the pass's start.
void FmtResetLineState();
// The reset at a line start: the running line measures (widths, counts, spaces, break points,
// the line's extents, minimum positions) start again from 0 (-1 for the positions), the line's
// first position is the document's character count, no break chance is known and the per-line
// flags are clear. The line list and the vertical position are left alone.
void EngLineStartReset();
