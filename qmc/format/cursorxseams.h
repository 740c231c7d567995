// cursorxseams.h: the cursor's horizontal position in its line, until the formatter's stepping
// measures it whole.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the horizontal position of the cursor in its line, 1/1200 inch: today the running
// position (the line's left edge plus the width run so far); the formatter will add the
// indents, the justification and the cell and page offsets.
[[nodiscard]] LONG FmtCursorX();
