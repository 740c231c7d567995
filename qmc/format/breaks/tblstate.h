// tblstate.h: the formatter's table state (FMTTABLESTATE): the current table's columns and their
// definitions, the open cell's settings, margins and border groups, its number format and
// compiled formula, and the row's state; the sub-codes of break codes save and restore it.
#pragma once

#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "platform/win/wintypes.h"
#include "tables/tblcolumn.h"

#include <array>
#include <vector>

// A table has at most this many columns; a column number above it counts as column 0.
inline constexpr UINT kFmtTableMaxColumns = 64;
// The top bit of a span byte: the cell continues from a row above (row span) or its justification
// is forced (column span).
inline constexpr BYTE kFmtSpanFlag = 0x80;
// Bit of FMTTABLESTATE::headerByte: the row is a header row.
inline constexpr BYTE kFmtTblHeaderRow = 0x01;
// Bit of FMTTABLESTATE::cellFlagByte whose change moves the cell's alignment.
inline constexpr BYTE kFmtCellFlagAlign = 0x80;
// The number kinds of a cell (FMTTABLESTATE::numKind): one computed from a formula, a plain one.
inline constexpr BYTE kFmtNumKindFormula = 1;
inline constexpr BYTE kFmtNumKindPlain = 3;
// The number constant of the formula language: a formula that starts with it is trivial.
inline constexpr BYTE kFmtFormulaNumber = 30;

// One column's entry of the running row: where its cell starts (the four values sub-code 0x05
// saves, in its order).
struct FMTTBLCOLUMN {
    WORD left;              // the cell's left edge
    WORD width;             // its width
    DWORD firstCell;        // its first cell record, list 7
    DWORD rowStart;         // the row after the last one its cell spans
};
// One column's definition: the table engine's column record (width, the inner gaps the cell's
// text keeps from its edges, the decimal alignment).
using FMTTBLCOLDEF = TBLCOLUMN;

struct FMTTABLESTATE {
    std::array<FMTTBLCOLUMN, kFmtTableMaxColumns> columns{};
    std::array<FMTTBLCOLDEF, kFmtTableMaxColumns> columnDefs{};
    BYTE tableAlign;               // the definition's alignment (0 left, 1 right, 2 center, 3 full,
    WORD tablePos;                 // 4 at tablePos) and position
    BYTE tableFlags;               // the definition's table flags
    std::array<BYTE, 4> tableBytes{};      // its four further table bytes
    BYTE columnsByte;              // the columns-on byte when the table started
    // The five border and fill packets of the definition, then the web-table properties packet.
    std::array<WORD, 6> packetIds{};
    // The web-table measures: the table's and the cells' border widths, the table's width and
    // height and the cell margin; the width's and the height's kinds.
    std::array<WORD, 5> webWords{};
    std::array<BYTE, 2> webBytes{};
    WORD webInsetLeft;             // a web table's left and top insets, view units
    WORD webInsetTop;
    // The margins and groups of the open cell: the source of its attribute block.
    CELLBORDERS cell = {{}, 0, {{0, 0, 0, 0xFF}, {0, 0, 0, 0xFF}, {0, 0, 0, 0xFF}}};
    WORD marginChanged;            // margins a table style supplied
    BYTE cellAttrFlags;            // the cell's attribute flags
    BYTE cellJust;                 // the cell's justification
    // The justification the table's text runs with outside its cells' own: taken where the table
    // is entered, given back to the line at every cell start and at the table's end.
    BYTE paraJust;
    BYTE shading;
    WORD attrWord;                 // the cell's attribute word
    WORD cellWord;
    BYTE cellFlagByte;             // the cell flag byte (kFmtCellFlagAlign) and the style's set bits
    BYTE cellWidthByte;
    WORD cellWord2;
    BYTE cellSetFlags;             // settings the cell set itself (0x01 cell word, 0x02 justification)
    BYTE cellChanged;              // settings a table style supplied
    WORD vertWord;                 // vertical justification
    BYTE vertByte;
    BYTE vertSet;                  // 1 once a vertical setting is taken
    BYTE headerByte;               // kFmtTblHeaderRow
    BYTE rowState;                 // the row-state byte and word, and the row offset derived
    WORD rowWord;
    WORD rowOffset;
    std::array<BYTE, 8> numberFormat{};
    BYTE numKind;
    bool heldValue;                // the cell holds a calculated value (numberFormat), even 0.0
    std::vector<BYTE> formula;     // the cell's compiled formula (without its count)
    std::array<DWORD, 4> rowStartLists{};   // column sets, gaps, columns, placements at row start
    DWORD keptLastPlacement;       // the furthest placement (list 24) the kept row reached
    WORD cellAlignCount;           // times the cell's alignment was recomputed
    // The spans of the cell a cell selection is anchored at (TblAnchorCurrentCell); its row and
    // column are g_fmt.iAnchorRow and iAnchorColumn.
    BYTE anchorRowSpan;
    BYTE anchorColumnSpan;
};
extern FMTTABLESTATE g_fmtTbl;

// Puts the table state back to its state outside any table.
void FmtTableStateReset();
// Gives the open cell its default settings, those for which a cell end saves no sub-code: the
// table's justification (paraJust) for the cell and for the line, no attributes, shading, cell
// words, formula or number format, no margins and every border and fill group unset. A cell start
// does so before the cell's own items apply (a cell justification they set then steers the cell's
// lines), and a step back over a cell end before the ended cell's sub-codes restore it.
void FmtCellStateReset();
// The attribute word the open cell gives its text, added to the attributes the text's own codes
// switch on (FmtSyncAttrWord): the word its format item gives (item 0x84 with flag 0x01, also
// 0), else its column's word when it has one, else the one its table style gave the cell (kept
// in the cell's word). 0 outside a cell.
[[nodiscard]] WORD FmtCellTextAttrs();
// Whether the open cell's format item gives its own attribute word (flag 0x01), so that the cell
// does not follow its column's. False outside a cell.
[[nodiscard]] bool FmtCellOwnAttrs();
// Whether the ended cell's justifications are the defaults a cell start gives: the cell's and the
// line's both the table's. When not, the cell end saves them (sub-code 0x03).
[[nodiscard]] bool FmtCellJustDefault();
// The cells of the current row, counted in columns: the table's column count as its column codes
// gave it (g_fmt.cTableColumns, at most kFmtTableMaxColumns). Every row has a cell, or a part of
// a joined cell, in each column; the count is read from the one table state, which stepping
// back over a definition restores, never kept beside it.
[[nodiscard]] UINT FmtTableCellCount();
// Whether the cell that starts in column iColumn and spans cSpan columns (0 counts as 1) reaches
// the row's last column: the last column's cell, a one-column table's only cell, or a joined
// cell that covers the last column.
[[nodiscard]] bool FmtCellReachesLastColumn(int iColumn, UINT cSpan);
// The current table record (list 5) and cell record (list 7); null when the lists have none
// current or the formatter is not inside a table.
[[nodiscard]] DSPTABLE* FmtCurrentTable();
[[nodiscard]] DSPCELL* FmtCurrentCell();
