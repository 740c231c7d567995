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

struct TOKENPARAM;
// What the in-line object stand-ins answer: records (key, value 1, value 2) per routine.
struct DSPHITSEAMS {
    LONG aLinks[3][3];     // DspLinksAt's records (hyperlinks, while hypertext is active)
    UINT cLinks;
    LONG aObjects[3][3];   // DspObjectsAt's (further objects)
    UINT cObjects;
};
extern DSPHITSEAMS g_dspHitSeams;
// SEAM: the page display's tests of the objects drawn inside line iLine at the point: each
// appends its records as three 'F' cells while *pcCells + 3 <= cMax and answers the cells added.
// The stand-ins append g_dspHitSeams' records; the page display will test the line's hyperlinks
// (while hypertext is active) and its further objects.
UINT DspLinksAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells, UINT cMax);
UINT DspObjectsAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells, UINT cMax);
// The margin icon of line iLine under the page-relative point: where the line's codes show as
// one code icon at the line's end (DspLineTakesCodeIcons) and the point lies on that icon, the
// line's first margin-icon code as EditObject takes it: code, formatted position of the line's
// start, count of codes from there (DspFindLineIcon). Appends those three 'F' cells while
// *pcCells + 3 <= cMax; answers the cells added.
UINT DspMarginIconAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells, UINT cMax);
