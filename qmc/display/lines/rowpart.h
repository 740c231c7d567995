// rowpart.h: the part of a table row that stands on one page. A row that may span pages and is
// not kept (no placement of list 24 records it) keeps one top, on the page it starts on; its
// extent on each page is found from its lines, which carry their pages and tops.
#pragma once

#include "platform/win/wintypes.h"

struct DAMLIST;
struct DSPROW;

// A row's part on one page, in the two vertical measures (document units below the page's top):
// from the top of its first line on the page to the bottom of its deepest line there.
struct DSPROWPART {
    LONG topNormal = 0;
    LONG topPage = 0;
    LONG bottomNormal = 0;
    LONG bottomPage = 0;
};

// The lines [*piFirst, *piEnd) of list 0 that the row's recorded cells hold (list 7 records from
// row.firstCell, row.cellCount of them). False when a record is missing or the row has no cell.
bool DspRowLineRange(DAMLIST* pCells, const DSPROW& row, DWORD* piFirst, DWORD* piEnd);

// The part of the lines [iFirst, iEnd) of list 0 standing on page iPage; with pbLater, whether a
// line of them stands on a later page. False when none stands on the page.
bool DspRowPartOnPage(DAMLIST* pLines, DWORD iFirst, DWORD iEnd, DWORD iPage, DSPROWPART* pPart, bool* pbLater = nullptr);

// The extent on page iPage of a row that is not kept and runs over a page end, page-relative in
// one measure (bPageView: the page view's): from the top of its first line on the page (the
// row's own top on the page it starts on) to the bottom of its deepest line there, and on the
// row's last page as far below that as the row reaches below its lines on its first page.
// *pbLater tells whether its lines go on to a later page. False for a kept row or one whose
// lines stand on one page; the outputs are then left as they are.
bool DspRowExtentOnPage(DAMLIST* pCells, DAMLIST* pLines, const DSPROW& row, DWORD iPage, bool bPageView,
                        LONG* plTop, LONG* plBottom, bool* pbLater = nullptr);
