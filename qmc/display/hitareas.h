// hitareas.h: the page display's answers to hit-testing about a line: the block of columns it
// is set in.
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;
struct DSPLISTS;
struct DSPCOLSET;

// The column block of the line in pLists (list 4 by the line's column set), or null when the
// line names no block of the list. The record stays valid while the lists are not changed.
[[nodiscard]] const DSPCOLSET* DspColumnBlockOfLine(DSPLISTS* pLists, const DSPLINE& line);

// Whether the page-relative point lies in the drop cap that starts at line iLine of pLists (a
// line with kDmDropCap): the drop cap stands left of where the line's text begins (from its left
// edge up to firstX) and reaches down over the lines beside it (kDx2BesideDropCap) that follow.
// yCentre is the page's vertical centring offset added to every top; bPageView picks the
// vertical measure. FALSE for a line without a drop cap.
[[nodiscard]] BOOL DspDropCapHit(DSPLISTS* pLists, DWORD iLine, LONG x, LONG y, LONG yCentre, bool bPageView);

struct EDTCELLRANGE;
// SEAM: whether the cell (its table's number, its column and its index within the table) lies in
// the block of a table-cell selection: here the table must match and the column and index lie
// within the range's. The page display's block test will follow the rows and spans.
[[nodiscard]] BOOL DspPositionInCellRange(const EDTCELLRANGE& range, WORD wTable, WORD wColumn, DWORD dwCell);
