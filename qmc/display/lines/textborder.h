// textborder.h: the border around a bordered paragraph's lines on a page, with its fill.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// Draws text border iBorder (list 26) around (x, y) to (x + width - 1, y + height - 1) through
// RefDrawBorderFrame with 3 and 0: the left side unless line flags 0x4000 or the test mode 0x40
// (the left edge then boxLeft), the right unless extra flags 0x08 (the right edge then boxLeft +
// boxWidth - 1), the top for line flags 0x0040, the bottom for 0x0080 and the continuation mark
// 0x10 for 0x0100 (the line flags are a line's extraFlags: kDxBorderFirst, kDxBorderLast,
// kDxBorderBroken). Outside printing, a fill reaching over the whole bordered stretch
// (kBoxFillWholeStretch) is limited to the border's left and right and, in page-view measures
// plus pageOriginY, from the stretch's first line (the current one with 0x0040, else the nearest
// earlier one with 0x0040 or 0x0100; down by spaceAbove for 0x0040) to its last (the first from
// the current one with 0x0080 or 0x0100; up by spaceBelow for 0x0080). Nothing without the
// border record or its reference, or while the page's borders are done (kDcBordersDrawn).
void DspDrawTextBorder(DRAWCTX* pCtx, DWORD iBorder, LONG x, LONG y, LONG width, LONG height, WORD wLineFlags,
                       WORD wExtraFlags);
