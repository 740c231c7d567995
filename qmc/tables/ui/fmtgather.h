// fmtgather.h: what the table format sheet reads of the table: the settings of the first selected
// cell, column or row with the ones that differ among the selection, the run of header rows, and
// the table's skew as one record, read and sent back as skew commands.
#pragma once

#include "platform/win/wintypes.h"

struct TBLCELLRANGE;

// ---- Cells ----

// The first cell's settings. The justification is the cell's own when it has one (flag 0x02),
// else its column's; the vertical alignment 0 top, 1 bottom, 2 centre, 3 the fourth kind; the
// diagonals 0x40 top-left to bottom-right, 0x80 bottom-left to top-right; the rotation 0 to 3
// (0 for a cell that has no cell box).
struct TBLCELLFMT {
    BYTE bFlags = 0;          // kTblCellOwnJust, kTblCellIgnoreCalc, kTblCellLocked
    BYTE bJust = 0;
    BYTE bVAlign = 0;
    BYTE bDiagonals = 0;
    BYTE bRotation = 0;
    BYTE bColumnJust = 0;     // justification of the cell's column
};
// Mixed bits of TblGatherCellMixed (the flag bits keep their own numbers).
inline constexpr BYTE kTblMixCellJust = 0x01;
inline constexpr BYTE kTblMixCellOwnJust = 0x02;     // own justification against the column's
inline constexpr BYTE kTblMixCellVAlign = 0x04;
inline constexpr BYTE kTblMixCellDiagonals = 0x08;
inline constexpr BYTE kTblMixCellRotation = 0x10;
inline constexpr BYTE kTblMixCellColumnJust = 0x20;
inline constexpr BYTE kTblMixCellIgnore = 0x40;
inline constexpr BYTE kTblMixCellLock = 0x80;
// Reads every cell of the range that starts there (joined-over positions passed) and answers the
// settings that differ from the first cell's, which goes to *pFirst. 0 outside a table. The
// insertion point comes back.
[[nodiscard]] BYTE TblGatherCellMixed(const TBLCELLRANGE& range, TBLCELLFMT* pFirst);

// ---- Rows ----

// A row's settings: the flags of its start code (kTblRow* of tables/tblrows.h), its height and
// its cells' top and bottom margins (the defaults when the row sets none).
struct TBLROWFMT {
    BYTE bFlags = 0;
    WORD wHeight = 0;
    WORD wTopMargin = 0;
    WORD wBottomMargin = 0;
};
// Mixed bits of TblGatherRowMixed.
inline constexpr BYTE kTblMixRowHeight = 0x01;
inline constexpr BYTE kTblMixRowTop = 0x02;
inline constexpr BYTE kTblMixRowBottom = 0x04;
inline constexpr BYTE kTblMixRowHeader = 0x08;
inline constexpr BYTE kTblMixRowSpan = 0x10;
inline constexpr BYTE kTblMixRowLines = 0x20;
inline constexpr BYTE kTblMixRowHeightKind = 0x40;
// Reads row wRow's start code; false when the row cannot be reached. The insertion point ends
// in the row's first cell.
bool TblReadRowFormat(WORD wRow, TBLROWFMT* pRow);
// The rows iFirst to iLast against the first: the bits that differ, the first row in *pFirst.
// The insertion point comes back.
[[nodiscard]] BYTE TblGatherRowMixed(int iFirst, int iLast, TBLROWFMT* pFirst);
// The run of header rows of the current table: its first and last row, 0xFFFF in both when the
// table has none. Rows are read from the top; the first row that is no header after the run ends
// the search. The insertion point comes back.
void TblFindHeaderRows(WORD* pwFirst, WORD* pwLast);

// ---- Skew ----

// A table's skew, its eight settings in this order.
struct TBLSKEWSETTINGS {
    SHORT nRowAngle = 0;           // degrees, 0 no skewed row
    BYTE fRowText = 0;
    BYTE fSquareFirst = 0;
    BYTE fSquareLast = 0;
    SHORT nColumnAngle = 0;        // degrees, 0 no skewed column
    BYTE bColumn = 1;              // 1 the first column, 2 the last
    BYTE fColumnText = 0;
    BYTE fJoinCorners = 0;
};
// The nine ready-made skews (entries 1 to 9 of the skew list).
inline constexpr int kTblSkewPresetCount = 9;
[[nodiscard]] const TBLSKEWSETTINGS& TblSkewPreset(int iPreset);
// The current table's skew (all 0, first column, outside a table).
[[nodiscard]] TBLSKEWSETTINGS TblGetSkewSettings();
// Sends the skew to the current table: the rotated cells of the skewed row and column turned
// back first, then the column, column text, row, row text, square ends and joined corners, and
// TableFormat. A skew of both a row and a column is not sent to a table whose definition has no
// room for the combination (its gate word 0): then only TableFormat goes. Answers whether the
// skew commands were sent.
bool TblApplySkewSettings(const TBLSKEWSETTINGS& skew);
// TblApplySkewSettings with preset iPreset (0 to 8); false for another number.
bool TblApplySkewPreset(int iPreset);
