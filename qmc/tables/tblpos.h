// tblpos.h: moving the insertion point within a table: the cell steps that pass covered and locked
// cells, Tab and Shift+Tab, the moves up and down a column, to the ends of a row, a column and the
// table, back to the previous position, and the finish every table move ends with.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;

// The positions the table moves keep for the current document: the previous position
// (TblRememberCell, PosTableGoPrevious) and the goal column of the vertical moves.
struct TBLPOSSTATE {
    WORD wPrevRow = 0;          // the previous position
    WORD wPrevColumn = 0;
    WORD wGoalColumn = 0;       // the column the vertical moves aim at
    bool fGoalKept = false;     // set by a vertical move; cleared by every other table move
    WORD wLineColumn = 0;       // the column the line moves up and down keep (TblRememberColumn)
};
extern TBLPOSSTATE g_tblPos;

// A table's option bits (FMTTABLESTATE::tableFlags) the moves read.
inline constexpr BYTE kTblOptLocksOff = 0x02;    // cell locks disabled
inline constexpr BYTE kTblOptNoAutoRow = 0x04;   // Tab in the last cell adds no row

// Saves the current column and row as the previous position; answers the row.
WORD TblRememberCell();
// Sets the goal-kept flag; the current column becomes the goal column unless it was set already.
void TblKeepGoalColumn();
// Whether the current position is covered by a cell joined over it.
[[nodiscard]] bool TblIsCellCovered();
// Whether the next and previous-cell moves pass the current cell: it is locked while the
// table's cell locks are enabled and no selection is active. The insertion point does not move.
[[nodiscard]] bool TblIsCellSkipped();
// Whether the cell at the insertion point is locked (its format item's flag 0x80), whatever the
// table's lock setting. The insertion point does not move.
[[nodiscard]] bool TblIsCellLocked();
// The current cell's flags as the character and line moves read them: kTblCellPassed when the
// insertion point stands in a position covered by a join or in a cell the moves pass
// (TblIsCellSkipped); 0 elsewhere, also outside a table.
inline constexpr BYTE kTblCellPassed = 0x10;
[[nodiscard]] BYTE TblCurrentCellFlags();
// One cell of the current row as the screen moves read it.
struct TBLROWCELL {
    int iColumn;               // its first column, 0 the first
    int cSpan;                 // the columns it spans
    LONG yTop, yBottom;        // its lines' vertical extent (EdtScreenLineTop, EdtScreenLineBottom)
    LONG xLeft;                // where its first line starts (FmtCursorLineX), the goal column's measure
};
// The cells of the current row, left to right, with the extents of their laid-out lines;
// positions covered by a join from a row above are left out. Empty outside a cell. The
// insertion point does not move; the answer holds until the next call.
[[nodiscard]] const std::vector<TBLROWCELL>& TblCurrentRowCells();
// Steps to the next (previous) cell that is neither covered nor skipped: 0 found; 1 when there is
// none, the insertion point back where it started. The previous step answers 1 at cell (0, 0).
int TblNextEditableCell();
int TblPrevEditableCell();
// TblNextEditableCell between a marker and the return to it: the insertion point does not move.
int TblHasNextEditableCell();
// Moves past the current cell to the start of the next one (after the last cell: out of the
// table); in a floating cell, forward to just before its end code. 1 at the end of the text (or
// outside a table and a floating cell, where nothing moves), else 0.
int TblSkipToNextCell();
// Into the table or floating cell of the document named text (case and the spaces around it
// ignored): kTblRefTable with the insertion point in the table's cell (0, 0) (where it stands
// when it is in that table already), kTblRefFloat just after the floating cell's begin code; 0,
// with the insertion point where it was, when the name is no table's or floating cell's.
BYTE TblGotoNamedTable(const std::u16string& text);
// TblGotoCell (row, column); while the cell reached is covered, the row above in the column
// reached; then TblFinishMove.
void TblGotoCellSkipCovered(WORD wRow, WORD wColumn);
// Steps back code by code until the insertion point is in a table again (or the top); answers the
// last step's code word.
WORD TblBackIntoTable();
// Steps cell by cell while the insertion point is in the table, leaving it after the table.
WORD TblForwardOutOfTable();
// The cell above (below) in the goal column, passing covered and skipped cells; where there is
// none the insertion point stays in its cell.
void TblCellUp();
void TblCellDown();
// Walks down the current cell's lines, line end by line end, while the vertical position yLine
// (a line top from the top of the document) lies below the current line; stops at the cell's last
// line.
void TblGotoLinePosition(LONG yLine);
// The TableSelectOn mode of the cell selection that is on (kSelTableCell, kSelTableColumn,
// kSelTableRow, kSelTableWhole), 0 without one.
[[nodiscard]] int TblCellSelMode();
// Brings an active selection up to the insertion point after a table move (EdtExtendSelection):
// a cell selection keeps its anchor cell and kind and ends at the cell reached; back in the
// anchor's cell it is a text selection again.
void TblCellSelectExtend();
// The table steps of the line moves up and down (MoveUp, MoveDown). TblRememberColumn takes the
// current column as the one the steps keep and answers it (0 outside a cell).
int TblRememberColumn();
// For a line move that comes into the table from a line outside it: takes the column of the
// current row that holds the horizontal position x (the goal column; the last cell whose left
// edge lies at or left of x, the first cell when x lies left of them all) as the one the steps
// keep and answers it (0 outside a cell). The insertion point does not move.
int TblRememberColumnAtX(LONG x);
// The line-down step (on a line of a cell): forward line by line to the next line that lies in the
// kept column (a later line of the same cell, or a line of the cell below that covers the
// column), passing positions covered by a join and cells the moves pass (TblIsCellSkipped); a
// line outside the table (after it) ends the walk as well. At the end of the text the insertion
// point stays. The cell left is committed (TblCheckEditedCell). Answers 0.
int TblMoveDownCell();
// The line-up step, run once the line move has stepped back over the start of its line: back line
// by line to the nearest line that lies in the kept column (an earlier line of the same cell, or
// the last line of the cell above that covers the column), passing covered positions, skipped
// cells and the table's definition codes; leaving the table at its top ends the walk on the line
// above it. Answers 0; 1 for a table at the top of the text, with no line above its first row:
// the insertion point is then back at the start of the line the move stepped back from.
int TblMoveUpCell();
// Whether the insertion point, moved into a table's row, stands on no line of a cell yet (on the
// table's definition codes or a position covered by a join), so that the move goes on.
[[nodiscard]] bool TblNeedsFurtherMove();
// Ends a table move: the formatting is brought up to the insertion point again and the line
// re-established there, so that the caret is shown in the cell reached; a running search's wrap
// start is re-armed (FndResetWrapStart).
void TblFinishMove();

// The table positioning commands. Outside a table each records the cursor history only.
// PosTableCell: the table or floating cell a text names (TblGotoNamedTable), else the cell it
// names in the current table (an address such as "B3", or one of the table's cell names), or the
// cell at a row and column counted from 1. A text or cell that resolves to no cell of the table
// queues notice 20556 and the insertion point stays; outside a table an address does nothing
// and any other name queues 20556.
int PosTableCell(CQMToken* pToken);
int PosTableGoPrevious(CQMToken* pToken);
int PosTableCellTop(CQMToken* pToken);
// The start of the current cell's last line.
int PosTableCellBottom(CQMToken* pToken);
// The next (previous) editable cell, at its line of the vertical position of the line left; an
// active selection is brought up to it.
int PosTableCellNext(CQMToken* pToken);
int PosTableCellPrevious(CQMToken* pToken);
// In a cell selection: the cell where the selection began (its anchor). Otherwise nothing.
int PosTableBlockBeg(CQMToken* pToken);
// Tab in a table: the start of the next editable cell. Past the last one a row is added below
// (TableInsertRow, one row after), never a header row, and the move goes to its first cell; a table
// with no automatic row insertion (kTblOptNoAutoRow) is left instead.
int PosTableTopCellNext(CQMToken* pToken);
// Shift+Tab: the start of the previous editable cell; in the first one the insertion point stays.
int PosTableTopCellPrevious(CQMToken* pToken);
int PosTableCellUp(CQMToken* pToken);
int PosTableCellDown(CQMToken* pToken);
int PosTableColTop(CQMToken* pToken);
int PosTableColBottom(CQMToken* pToken);
int PosTableRowBeg(CQMToken* pToken);
int PosTableRowEnd(CQMToken* pToken);
int PosTableBeg(CQMToken* pToken);
int PosTableEnd(CQMToken* pToken);
// The screen moves within a table: the general screen-up (screen-down) move, then forward (back)
// code by code until the insertion point is in the same table on a cell again, at that cell's
// start.
int PosTableScreenUp(CQMToken* pToken);
int PosTableScreenDown(CQMToken* pToken);
// The last column of the current row whose cell starts left of the window's right edge (the
// view's left position plus its width), or the last column; PosTableScreenLeft the same towards
// column 0 against the window's left edge. Up from a covered position to its owner.
int PosTableScreenRight(CQMToken* pToken);
int PosTableScreenLeft(CQMToken* pToken);
