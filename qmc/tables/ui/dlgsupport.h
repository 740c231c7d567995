// dlgsupport.h: what the table dialogs and the table's width commands read of the table: the
// room a column (or the selected columns) can take.
#pragma once

#include "platform/win/wintypes.h"

#include <functional>

struct TBLCELLRANGE;
struct TBLGRIDCELL;

// TblColumnWidthRoom's modes: the current or selected columns; the whole table.
inline constexpr int kTblRoomSelection = 519;
inline constexpr int kTblRoomWholeTable = 516;

// The width available to the current column or to each selected column, in document units (0
// outside a table). The usable width runs from the table's left (its absolute position, or the
// column's left limit) to the column's right limit. One column: the usable width less the columns
// before it, the fixed columns after it and one width step for each other column after it. Several
// columns: the usable width less the columns outside them, shared among them; the whole table
// (kTblRoomWholeTable): the usable width shared among all its columns.
[[nodiscard]] LONG TblColumnWidthRoom(int nMode);

// The column settings that differ among the selected columns (all of them with
// kTblRoomWholeTable), each column against the first: 0x01 justification, 0x02 decimal-align
// digits, 0x04 width, 0x08 decimal-align distance, 0x10 left margin, 0x20 right margin; and in
// *pbWidthFlags the width-flag bits that differ. 0 outside a table.
[[nodiscard]] BYTE TblScanColumnFormats(int nMode, BYTE* pbWidthFlags);
// The number of rows of the current table (its last row's index + 1); 0 outside a table.
[[nodiscard]] int TblQueryIndexPlusOne();

// The current table's row count and the spans of the cell that starts at (iRow, iColumn), read
// from the table's cells (1 and 1 when no cell starts there). The insertion point comes back.
struct TBLCELLSHAPE {
    int cRows = 0;
    int cRowSpan = 1;
    int cColumnSpan = 1;
};
[[nodiscard]] TBLCELLSHAPE TblCellShape(int iRow, int iColumn);
// Walks the cells of the range row by row, in each row from its first column stepping by each
// cell's column span, and calls fn at each cell that starts there (not covered by a join) with the
// insertion point at its start. The insertion point is left where the walk ended.
void TblWalkRangeCells(const TBLCELLRANGE& range, const std::function<void(const TBLGRIDCELL&)>& fn);

// ---- The lines and fill of the selected cells, as positions in the pages' lists ----

// A list's fixed positions: 0 the cells differ (shown blank), 1 the table's default; the style at
// index k of the style row stands at k + 2.
inline constexpr int kTblListMixed = 0;
inline constexpr int kTblListDefault = 1;
inline constexpr int kTblListUnset = -1;
// The sides as the lines page keeps them.
enum : int { kTblPageLeft = 0, kTblPageRight = 1, kTblPageTop = 2, kTblPageBottom = 3 };
// What one cell gives: its four sides' positions (left, right, top, bottom), its fill's position
// and its foreground and background fill colours (red, green, blue).
struct TBLCELLLINES {
    int aSides[4] = {kTblListDefault, kTblListDefault, kTblListDefault, kTblListDefault};
    int nFill = kTblListDefault;
    DWORD dwFore = 0, dwBack = 0;
};
// Reads the cell at the insertion point; false skips the cell.
using TBLCELLLINESREADER = bool (*)(TBLCELLLINES* pCell);
// The result slots: 0 to 3 the range's edges (left, right, top, bottom), 4 the inside line, 5 the
// fill, 6 and 7 set to 1 when the foreground or background colours differ, 8 the table's default
// line, 9 the table's fill; and the outline (the edges' common value, else 0).
struct TBLSELLINES {
    int aSlots[10] = {kTblListUnset, kTblListUnset, kTblListUnset, kTblListUnset, kTblListUnset,
                      kTblListUnset, kTblListUnset, kTblListUnset, kTblListUnset, kTblListUnset};
    int nOutline = kTblListUnset;
};
// Visits every cell of the selected range (rows first to last, columns by each cell's span) and
// merges what pfnRead gives: a side on the range's edge into its edge slot, any other into the
// inside value of its direction (fPerSide: every side into its edge slot); an unset slot takes a
// value, a set one that differs becomes 0. The inside line is the first inside value met (left,
// right, top, bottom), 0 when a later one is 0 or differs (a right or bottom one of 1 passed over),
// 1 when none was met or fPerSide. nDefaultLine and nTableFill go to slots 8 and 9. Nothing is read
// outside a table. The insertion point comes back.
[[nodiscard]] TBLSELLINES TblReadSelectionLines(bool fPerSide, int nDefaultLine, int nTableFill,
                                                TBLCELLLINESREADER pfnRead);
