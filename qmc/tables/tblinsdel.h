// tblinsdel.h: changing a table's shape: inserting and deleting rows and columns, clearing the
// contents of a block of cells and sizing the table to given counts. Each command rebuilds only
// the codes of the rows or cells it touches, keeps joined cells consistent, renumbers the stored
// cell data and formula references and recalculates the table.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;

// Table notices.
inline constexpr WORD kTblNoticeZeroCount = 21;
inline constexpr WORD kTblNoticeTooManyColumns = 0x505F;
inline constexpr WORD kTblNoticeAllRows = 0x5065;
inline constexpr WORD kTblNoticeAllColumns = 0x5066;
inline constexpr WORD kTblNoticeLockedCell = 20589;
// The most rows one join covers.
inline constexpr int kTblMaxRowSpan = 255;

// Options of TblInsertColumns.
inline constexpr UINT kTblInsColAfter = 0x01;
inline constexpr UINT kTblInsColNarrow = 0x02;   // the new columns are 1 unit wide

// Inserts count rows beside each row of first..last (after the range with fAfter, else before
// it); with fSizing the page or column break of the first row stays where it is. Answers 0.
int TblInsertRows(WORD wFirst, WORD wLast, BOOL fAfter, WORD wCount, BOOL fSizing);
// Inserts count columns beside each column of first..last (options above); the new columns take
// the template column's record, or the saved records when given (count x selected of them).
// 1 when the 64-column limit refuses the insert, else 0.
int TblInsertColumns(WORD wFirst, WORD wLast, WORD wCount, UINT uOptions, const struct TBLCOLUMN* pSaved,
                     BOOL fPreserveWidths);
// Deletes rows wFirstRow to wFirstRow + wRows - 1 of the current table for the command wCommand:
// refused with notice 0x5065 when that is every row. The joins over the rows shrink; the stored
// cell data and references follow. A document whose record flag bit 0 is set only has the cells'
// contents cleared.
void TblDeleteRows(WORD wFirstRow, WORD wRows, WORD wCommand);
// Deletes columns wFirst to wFirst + wColumns - 1 likewise (notice 0x5066 for every column).
void TblDeleteColumns(WORD wFirst, WORD wColumns, WORD wCommand);

// Join upkeep: the owner cell at (row, column) and the covered positions directly below it; the
// positions from the row up to its owner; adding delta to the owner's row span (at most 255, at
// least 1); the owner's row span recounted from the positions below it.
[[nodiscard]] int TblRowSpanBelow(WORD wRow, WORD wColumn);
[[nodiscard]] int TblRowsToOwner(WORD wRow, WORD wColumn, WORD wTopRow);
void TblAdjustOwnerRowSpan(WORD wRow, WORD wColumn, int nDelta);
void TblSetRowSpanFromBelow(WORD wRow, WORD wColumn);

// One grid position of the current table as a walk from its first cell meets it.
struct TBLGRIDCELL {
    WORD wRow, wColumn;
    BYTE bColSpan;     // columns covered
    BYTE bRowSpan;     // rows covered
    bool fCovered;     // the position is covered by a cell joined from above (column-span bit 0x80)
};
// Every position of the current table, row by row; the insertion point comes back. Empty
// outside a table.
[[nodiscard]] std::vector<TBLGRIDCELL> TblScanGrid();
// To just before the start code of the position (row, column), the formatter's state right there
// (reached forward from the cell before it): a column past the row's last or a row past the
// table's last reaches the next row's start or the table end. False at (0, 0) and when the place
// cannot be reached.
[[nodiscard]] bool TblGotoBeforeCell(WORD wRow, WORD wColumn);
// To the cell that starts at (row, column), the cursor after its start code: false when no cell
// starts there.
[[nodiscard]] bool TblGotoCellStartAt(WORD wRow, WORD wColumn);
// Forward with the formatter to just before the next cell start, row start or table end: true
// when one was reached.
[[nodiscard]] bool TblAdvanceToCellEnd();

// The commands.
int TableInsertRow(CQMToken* pToken);
int TableInsertColumn(CQMToken* pToken);
int TblDeleteRowsCommand(CQMToken* pToken);
int TableDeleteColumn(CQMToken* pToken);
int TableSize(CQMToken* pToken);
// Clears the texts, items and formulas of the selected cells (the cell codes stay). Locked cells
// are left whole while the table's cell locks are enabled, with notice 20589 once.
int TableDeleteBlock(CQMToken* pToken);
// Deletes the formulas of the selected cells (or the current cell), keeping what they show: each
// uncovered cell with content loses its content and calculation-error items, and its calculation
// record its formula, error and text entries; a cell without a calculated value keeps the text it
// shows as its content. The insertion point comes back to its cell.
int TableDeleteCellFormula(CQMToken* pToken);
