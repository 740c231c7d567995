// cursorxseams.h: the cursor's horizontal position in its line, until the formatter's stepping
// measures it whole.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the horizontal position of the cursor in its line, 1/1200 inch: today the running
// position (the running width, which starts at the line's start on the page); the formatter will add the
// indents, the justification and the cell and page offsets.
[[nodiscard]] LONG FmtCursorX();
