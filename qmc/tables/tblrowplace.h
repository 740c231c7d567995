// tblrowplace.h: the placement of table rows at a page end, asked by the formatter through its
// row hooks (format/breaks/rowhooks.h): a row that must stay whole and does not fit the rest of
// the page goes to the next page as a whole. The row start is rewritten into its page-ending form;
// a later layout that decides that line end again finds the row split again and moves it again.
#pragma once

#include "platform/win/wintypes.h"

// The formatter's check of a line end (break flags bFlags) of a row that must stay whole: when the
// page test found the line past the page (fPageFull), TblFitRowOnPage; any other line end may end
// its line (0).
[[nodiscard]] int TblRowSplitCheck(BYTE bFlags, BOOL fPageFull);
// A line of the row at the cursor does not fit the page: when the row can go to the next page as
// a whole, the move is noted for the end of the cell (TblRowEndMove) and the line ends the page for
// now.
// Always 0 (the line end stands). No move for a position covered by a join, a row spanning rows,
// a row that may span pages (row flag 0x08), a row that starts at the top of its page's body (it
// cannot gain room by moving: it splits) or began on an earlier page, row 0 (nothing before it in
// the table ends the page), or while a move runs.
[[nodiscard]] int TblFitRowOnPage(BYTE bFlags);
// The formatter's question at a cell end: when the move of this row is pending, the row goes to
// the next page (TblMoveRowToNextPage) and the answer is 1 (the cell end is read again); else 0.
// A pending move of another row or table is dropped once the formatter is past it.
[[nodiscard]] int TblRowEndMove();
// With the cursor in row wRow: steps back before the row's start code, rewrites it into the row
// start that ends the page (a row end becomes the row end that ends a page; with a column break,
// the one that also ends a page), ends the page's lines there and formats forward again to where
// the cursor was, every line end decided anew, so that the row is laid out on the next page. 0 when
// done; 1 when the row start cannot be reached or ends a page already, the cursor where it was.
int TblMoveRowToNextPage(WORD wRow);
// The formatter's question at a row end that fits: 1 at the start of the row being moved (the
// page ends there), else 0.
[[nodiscard]] int TblRowEndsPage();
// Whether a row move is running: the formatter decides every line end anew meanwhile.
[[nodiscard]] bool TblRowMoveRunning();
