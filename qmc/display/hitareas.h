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
// Whether the cell (its table's number, its column and its index within the table) lies in the
// block of a table-cell selection: the table must be the range's, the column within its columns
// and the index within its first and last cell. Cells are numbered row by row, so the index
// range spans the block's rows and the column range cuts it to the block's columns.
[[nodiscard]] BOOL DspPositionInCellRange(const EDTCELLRANGE& range, WORD wTable, WORD wColumn, DWORD dwCell);

struct TOKENPARAM;
// The most cells a hit-test list of the document window holds; the in-line tests add nothing
// past it.
inline constexpr UINT kDspHitCellLimit = 75;
// The tests of what is drawn inside line iLine at the page-relative point (lineTop is the line's
// top with the page's centring added). Each code of the line is measured where the walk along the
// line puts it (the walk a click takes to its position): its rectangle runs from the line
// position before the code to the one after it, over the line's height; a code of no width is
// never hit, nothing is drawn there. Each hit appends three 'F' cells (the code word, the
// formatted position of the code, the count of codes from the line's start through it) while
// *pcCells + 3 <= cMax and cMax is within kDspHitCellLimit; the answer is the cells added. The
// cursor and the formatter's running state come back as they were.
// DspLinksAt: a hyperlink (0x34D4 up to its end code 0x36D4 or 0x37D4, over the text between,
// also when it began on an earlier line) while the document's hypertext is active or the hit
// list is for the context menu (the view's kVwHitForMenu), told by its start code; and the web form codes 0x5CD4, 0x5DD4, 0x5ED4, 0x64D4 and 0x65D4.
UINT DspLinksAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells, UINT cMax);
// The cursor to the code that a hit record of line iLine names by its count (the third cell of
// DspLinksAt and DspObjectsAt: the count of codes from the line's start through it), walking the
// line the way those tests measured it. The caller keeps the cursor's place (a marker) and
// reformats its line afterwards. FALSE when the line's start cannot be reached or the text ends
// first.
BOOL DspGotoLineCode(const DSPLINE& line, DWORD iLine, UINT cCount);
// DspObjectsAt: the object codes written in the text: substructures (0xD1/0-1), headers,
// footers and watermarks (0xD6/0-3) and notes (0xD7/0 and 2). Boxes are hit by their placed
// rectangles, not here.
UINT DspObjectsAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells, UINT cMax);
// Where the text of line iLine ends: the rightmost line position the walk a click takes along
// the line (as DspLinksAt measures it) reaches after a code other than the line's ending code,
// document units from the page's left; the line's left edge when the line holds no text before
// its end. The cursor and the formatter's running state come back as they were.
[[nodiscard]] LONG DspLineTextEnd(const DSPLINE& line, DWORD iLine);
// Whether the code word is one of the object codes DspObjectsAt reports.
[[nodiscard]] bool DspIsInlineObjectCode(WORD wCode);
// The margin icon of line iLine under the page-relative point: where the line's codes show as
// one code icon at the line's end (DspLineTakesCodeIcons) and the point lies on that icon, the
// line's first margin-icon code as EditObject takes it: code, formatted position of the line's
// start, count of codes from there (DspFindLineIcon). Appends those three 'F' cells while
// *pcCells + 3 <= cMax; answers the cells added.
UINT DspMarginIconAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells, UINT cMax);
