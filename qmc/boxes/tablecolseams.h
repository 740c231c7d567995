// tablecolseams.h: the border packets of a web table.
#pragma once

#include "platform/win/wintypes.h"

// What the border stand-ins below answer; tests set them.
struct BOXTABLESEAMS {
    WORD wBorderFromWidths = 0;    // BoxBorderFromWidths's packet id
};
extern BOXTABLESEAMS g_boxTableSeams;
// SEAM: the border packet of a web table whose table and cell borders have these widths; the full
// routine finds or makes the border style packet. Records the table border's width and answers
// g_boxTableSeams.wBorderFromWidths.
[[nodiscard]] WORD BoxBorderFromWidths(WORD wTableBorder, WORD wCellBorder);
// BoxResolveBorderStyle is the box engine's (boxes/support/support.h).
#include "boxes/support/support.h"
