// varseams.h: stand-in for the insertion point's line geometry that the application variables
// read.
#pragma once

#include "platform/win/wintypes.h"

// The insertion point's line: its vertical position from the top of the page and its height,
// 1/1200 inch.
struct FMTCURSORLINE {
    LONG y;
    LONG h;
};
extern FMTCURSORLINE g_fmtCursorLine;

// SEAM: the insertion point's line position and height; answers g_fmtCursorLine. The formatter
// will answer them from the line it keeps for the cursor.
[[nodiscard]] FMTCURSORLINE FmtCursorLineExtent();
