// boxmove.h: the cursor to the text under a point of a given page, where a box dropped on that
// page is placed from (box command 0x013C places the box being edited at a point of the page the
// cursor stands on).
#pragma once

#include "platform/win/wintypes.h"

// Lays the document out as far as page lPage (1 the first page) and moves the cursor to the text
// under the point (x, y) of that page (1/1200 inch from its top-left corner, DspGotoPagePoint).
// 0; 1 with the cursor left where it stands for a page number below 1 or a page not laid out.
int EdtGotoPagePoint(LONG lPage, LONG x, LONG y);
