// tblnav.h: moving the insertion point by cells of the current table (by row and column, to a
// column of the current row, one cell on or back), the current row and column as 16-bit words,
// and the break-property tests over the engine's break tables.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/cellrange.h"

#include <functional>

// The current row and column of the table state as 16-bit words: 0xFFFF while the insertion point
// stands in the table but before its first cell (on its definition codes). Row and column are
// compared unsigned, so 0xFFFF lies beyond every real row and column.
inline constexpr WORD kTblNoCell = 0xFFFF;
[[nodiscard]] WORD TblCurrentRow();
[[nodiscard]] WORD TblCurrentColumn();
// Whether the insertion point is in a table (its in-table flag).
[[nodiscard]] bool TblInTable();

// The width in the current column's record (document units), 0 outside a table or before its
// first cell.
[[nodiscard]] WORD TblCurrentColumnWidth();
// The current table's number: the id of its table packet (slot 1 of its definition), 0 when the
// table has none yet.
[[nodiscard]] WORD TblCurrentTableNumber();

// The cell of the insertion point as the selection keeps it: its table's number
// (TblCurrentTableNumber), with its column and row; 0, -1 and -1 outside a table. Before the
// table's first cell (on its definition codes) the column and row read -1.
void TblCursorCell(WORD* pwCellId, SHORT* pnColumn, SHORT* pnRow);
// The table an end of the selection lies in, as two anchors the selection checks compare: 0
// outside every table, else kTblAnchorInTable with the table's number (TblCurrentTableNumber).
// TblSelectionAnchor reads the selection's anchor end (where it began), TblCurrentAnchor the
// insertion point; they differ when the selection crosses a table's edge.
inline constexpr DWORD kTblAnchorInTable = 0x10000;
[[nodiscard]] DWORD TblSelectionAnchor();
[[nodiscard]] DWORD TblCurrentAnchor();
// Makes the current cell the anchor of a cell selection: its row and column
// (g_fmt.iAnchorRow, iAnchorColumn) and its row and column spans. 1 when recorded; 0, with the
// anchor kept, while a cell selection is active, and outside a table or before its first cell.
int TblAnchorCurrentCell();
// The row and column spans of the cell at the insertion point, each at least 1 (1 and 1 outside
// a table).
void TblCurrentCellSpans(BYTE* pbRowSpan, BYTE* pbColumnSpan);


// The selected cells: with a table-cell selection (selection bits 0x0700) its bounds, the whole
// rows or columns widened to the table (EngTableSelBounds), and TRUE; without one the current
// cell as first and last, and FALSE. The table's size comes with either.
BOOL TblGetSelectedCellRange(TBLCELLRANGE* pRange);
// Whether a table drag runs in cell mode: the selection's kind has its column bit (whole columns
// or the whole table are selected), so a width the ruler sets goes to the selected columns
// (TableColumnWidth) and not to one column of the table.
[[nodiscard]] BOOL TblCellMode();
// Goes to each cell of the range in turn, row by row, and calls fn there: a position that a
// joined cell covers, or that lies in another cell, is passed; a row the table no longer has
// ends that row's walk. The insertion point ends in the last cell reached.
void TblForEachCellIn(const TBLCELLRANGE& range, const std::function<void()>& fn);

#include "tables/tblselblock.h"

// The selected block (TblGetSelectedCellRange's bounds with the table's last column and row):
// TRUE with a table-cell selection, FALSE without one.
[[nodiscard]] BOOL TblSelectedBlock(TBLSELBLOCK* pBlock);

// One step to the start of the next cell: formats forward until the row or column changes, then
// skips the formatting codes at the head of the new cell. 0 when a cell start was reached or the
// table was left, 1 at the end of the document.
int TblNextCell();
// One step back to the start of the previous cell: 0 when a cell start was reached, 1 at the top
// of the document or when the table was left.
int TblPrevCell();
// Moves to the start of the cell at (wRow, wColumn) of the current table. A column beyond the last
// is the last; from the definition codes the move steps forward first; a row beyond the last walks
// on to the table's end and leaves the insertion point after the table. 0 when the cell was reached
// or the table left, 1 when the end or the top of the document came first.
int TblGotoCell(WORD wRow, WORD wColumn);
// Moves to the start of the cell of the current row that covers wColumn (a column beyond the row's
// cells lands in its last cell; a joined cell is reached through any column it covers). 0 when it
// stops at a cell start, 1 when the end or top of the document came first.
int TblGotoColumnInRow(int iColumn = 0);
// Goes to the cell of column iColumn and row iRow of the current table and selects its text,
// from the cell's start to just before the break that ends it. FALSE, nothing selected, when no
// cell starts there (the column lies inside a joined cell, or beyond the row or the table).
BOOL TblSelectCellText(int iColumn, int iRow);

// 1 for a code outside the break codes; otherwise 1 when the code's class byte shares no bit with
// bClassMask and its property byte none with bPropMask, 0 when either shares a bit. The code word
// has the code byte low and, for the variable-length break group, the subgroup high.
[[nodiscard]] int EngBreakKindsDisjoint(WORD wCode, BYTE bClassMask, BYTE bPropMask);
// The row-start test of the code after the cursor that the formatter asks before a page code: 1
// when the code is a row start (property 0x20) that is no table end, else 0.
[[nodiscard]] int TblRowTest(WORD wCode);
