// cursorx.h: the cursor's horizontal position in its line.
#pragma once

#include "platform/win/wintypes.h"

// The cursor's position in its line's own layout, 1/1200 inch from the page's left edge: the
// running width (the line's start, its indents, the cell's left edge and the widths stepped
// over). After a move without the formatter (kEngFmtMovedRaw) the line is laid out again up to
// the cursor first, so the value follows the cursor; otherwise it is read as it stands, which
// keeps it cheap for callers that step code by code through the formatter. Tab stops, margins
// and line limits are in this measure.
[[nodiscard]] LONG FmtCursorLineX();
// The horizontal position of the cursor where its line is drawn, 1/1200 inch from the page's
// left edge: FmtCursorLineX plus the sideways offset of a centred, right-aligned or
// decimal-aligned line (FmtCurrentLineAlignOffset). The caret is drawn here; selections compare
// and keep it; the line moves keep it as the goal column, and FmtGotoXInLine goes back to it.
[[nodiscard]] LONG FmtCursorX();
