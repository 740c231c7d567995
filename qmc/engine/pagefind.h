// pagefind.h: the page of the current view's display lists under a view point.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// Finds the page of g_eng.pDspLists that holds the view point (x, y) (document units, y from the
// top of the page stack) in the current view's layout (page view for view modes 2 and above,
// else normal view): the first page whose top per layout is at or above y and whose bottom lies
// below it; with facing pages shown (page view), the pages to its right while x lies beyond
// one. Makes x and y page-relative (x less the page's left offset, y less its top) and gives
// the page's index and the column under x (-1: none is looked for). A point below the last page
// falls on the last page. Null, with the outputs untouched, when there are no lists or pages.
[[nodiscard]] DSPPAGE* EngFindPageAtPoint(LONG* px, LONG* py, DWORD* piPage, LONG* piColumn);

// The rectangle of page number lPage of the current document's page list (the formatter's page
// records, walked from the one found last): x 0, the page's top, width and height in document
// units. 1 when the list holds the page, else 0 with the outputs untouched.
[[nodiscard]] int EngPageListLookup(LONG lPage, LONG* px, LONG* pTop, LONG* pWidth, LONG* pHeight);
