// cursorposseams.h: the frame's horizontal position of the insertion point for the position
// queries, until the frame computes it.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the insertion point's horizontal position in document units as the position queries
// report it (the running position after the formatter's saved position, adjusted for the line's
// alignment and, in page view, the page's offsets). The stand-in answers the cursor's running
// position (FmtCursorX) and records the call.
[[nodiscard]] LONG FrmCursorPosition();
