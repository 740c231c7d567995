// tablecolseams.h: the border packets of a table definition: a web table's and a named one's.
#pragma once

#include "platform/win/wintypes.h"

// The border packet of a web table whose table and cell borders have these widths: the web
// three-dimensional border style of width wTableBorder and depth wCellBorder, found or made
// (boxes/styles/borderstyle.cpp). 0 when it cannot be made.
[[nodiscard]] WORD BoxBorderFromWidths(WORD wTableBorder, WORD wCellBorder);
// BoxResolveBorderStyle is the box engine's (boxes/support/support.h).
#include "boxes/support/support.h"
