// pagefind.h: the page of the current view's display lists under a view point.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;
struct DAMLIST;

// The current view's mode (the display's current view, EngCurrentView; kVwViewWeb without a
// view). The engine's page search and the display's drawing share it.
[[nodiscard]] WORD DspCurrentViewMode();
// A page's absolute top and its height in the current view mode: the page view's pair when the
// low two bits of the view mode are the page view, else the normal pair.
[[nodiscard]] LONG DspPageTop(const DSPPAGE& page);
[[nodiscard]] LONG DspPageHeight(const DSPPAGE& page);
// Whether the current view lays pages out in the page view (view modes 2 and above); false
// without a current view.
[[nodiscard]] bool EngPageViewCurrent();
// A page's top from the top of the page stack in the current view's measure: absTopPage in the
// page view (EngPageViewCurrent), else absTopNormal.
[[nodiscard]] LONG EngPageTopInView(const DSPPAGE& page);

// Finds the page of EngCurrentLists() that holds the view point (x, y) (document units, y from the
// top of the page stack) in the current view's layout (page view for view modes 2 and above,
// else normal view): the first page whose top per layout is at or above y and whose bottom lies
// below it; with facing pages shown (page view), the pages to its right while x lies beyond
// one. Makes x and y page-relative (x less the page's left offset, y less its top) and gives
// the page's index and the column under x (-1: none is looked for). A point below the last page
// falls on the last page. Null, with the outputs untouched, when there are no lists or pages.
[[nodiscard]] DSPPAGE* EngFindPageAtPoint(LONG* px, LONG* py, DWORD* piPage, LONG* piColumn);

// Where a page of the current document starts in its text: the text offset of its first line
// (firstLine in the current document's line list) into *pdwStart. False, with *pdwStart
// untouched, when that line's record does not exist.
[[nodiscard]] bool EngPageTextStart(const DSPPAGE& page, DWORD* pdwStart);

// The index of the text's last page in a page list: the first record of page kind kDpKindLast
// (the formatter marks the page on which it completed the text's end; the records after it are
// left from a longer layout), not before the last page laid out (EngListLaidOut: the formatter
// may have gone on past a page marked in an earlier pass), else, before the end was ever
// reached, the last page laid out. kEngNoPage when there is neither. Throws CQuillmarkException(1) when a
// page record cannot be locked.
inline constexpr DWORD kEngNoPage = 0xFFFFFFFF;
[[nodiscard]] DWORD EngLastPageIndex(DAMLIST* pPages);

// The rectangle of page number lPage (the first of a page record's numbers) among the pages of
// the current document's page list (list 1 of g_eng.doc) up to the text's last page
// (EngLastPageIndex: also those after the formatter's current page), walked from the one found
// last: x 0, the page's page-view top (absTopPage), its width and page-view height in
// document units. 1 when a laid-out page has the number, else 0 with the outputs untouched.
// Throws CQuillmarkException(1) when a page record cannot be locked.
[[nodiscard]] int EngPageListLookup(LONG lPage, LONG* px, LONG* pTop, LONG* pWidth, LONG* pHeight);

// The page of the current document's page list (up to the text's last page) that holds text
// position dwPos: the last page whose first line starts at or before it. When found, *pl0 is 0,
// *plTop the page's top in the current view's measure less its top offset, *plWidth and
// *plLength its form width and length (the paper's), and the answer 1; else 0 with the outputs
// as they were. Throws CQuillmarkException(1) when a page or line record cannot be locked.
[[nodiscard]] int EngFindPageOfPosition(DWORD dwPos, LONG* pl0, LONG* plTop, LONG* plWidth, LONG* plLength);
// The first and the last page index of the current document's page list that the stretch from
// lTop over lHeight (the current view's measure) touches; in the page view widened to whole
// physical sheets (back to a page with the top and left edges, on to one with the bottom and
// right edges). A stretch above the first page starts there, one below the last page ends there;
// an empty page list gives 0 and 0. Throws CQuillmarkException(1) for a record that cannot be
// locked.
void EngGetPageSpan(LONG lTop, LONG lHeight, WORD* pwFirst, WORD* pwLast);
// Lays page iPage of the current document's page list out anew for the current view: a fill from
// the page definition in force after the page before it, whose definition fields replace the
// page's (EngPageTakeDefinition); its lines and boxes stay. Nothing for a page past the list.
void EngRecomputePageLayout(DWORD iPage);

// The index of the text's last page when its end has been laid out: the first page record at or
// after the formatter's current one that the formatter marked as the text's last (the records
// past it are left from a longer layout before, and a page followed by another loses the mark,
// so none lies before the current one). kEngNoPage when the end lies beyond what is laid out.
[[nodiscard]] DWORD EngLaidOutEndPage();
// The pages laid out in the current display lists (DSPSTATE::pDspLists): those up to the text's
// last page once the formatter has laid its end out (the cursor may stand on an earlier page),
// else those up to the formatter's current page record; 0 without lists. The list grows a block
// at a time and keeps the records of a longer earlier layout, so the records past these are no
// pages.
[[nodiscard]] DWORD EngPageCount();
