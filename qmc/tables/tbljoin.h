// tbljoin.h: joining a rectangle of cells into one cell, splitting a table in two at a row and
// joining a table with the one that follows it. Contents, calculation records, names and formula
// references go with the cells they belong to; every refusal is decided before anything changes.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct TBLNAMEENTRY;

// Notices of the joins and splits.
inline constexpr WORD kTblNoticeWidthsDiffer = 0x5060;     // the tables to join differ in columns
inline constexpr WORD kTblNoticeNoNextTable = 0x5061;      // no table follows
inline constexpr WORD kTblNoticeJoinTooLong = 0x5062;      // the joined table would be too long
inline constexpr WORD kTblNoticeSplitFirstRow = 0x5063;    // a table is not split at its first row
inline constexpr WORD kTblNoticeCutsJoin = 0x5064;         // the rectangle cuts a joined cell
inline constexpr WORD kTblNoticeJoinSkewed = 0x5073;       // a join would take in a skewed row or column
inline constexpr WORD kTblNoticeSplitSkewed = 0x5074;      // a split would take in a skewed row or column
// The joined table's row count must stay below this.
inline constexpr DWORD kTblJoinRowLimit = 32768;
// A join covers fewer rows than this.
inline constexpr int kTblJoinRowsRefused = 255;

// A rectangle of cells, inclusive.
struct TBLRECT {
    WORD wFirstRow, wFirstColumn, wLastRow, wLastColumn;
};

// 1, after queueing notice 0x5064, when a joined cell that meets the rectangle reaches out of it
// (a corner or an edge of the rectangle lies inside such a cell); else 0. Outside a table 0.
[[nodiscard]] int TblJoinCutsBlock(const TBLRECT& r);
// Whether the table's skew settings forbid a join (fJoin) or a split of the rectangle: a row
// skew with the rectangle in row 0 (a join only when it also reaches below row 0), a column skew
// with the rectangle in the skewed outer column (a join only when it spans more than one column).
[[nodiscard]] bool TblSkewForbids(const TBLRECT& r, bool fJoin);
// Joins a rectangle that passed TableCellsJoin's checks into its first cell: that cell spans the
// rectangle, each row below keeps one covered position, the other cells' start codes go (their
// texts flow into the cell on their left after a separator 0x18E0 where they held any) and the
// texts of the rows below follow the first row's, each after a hard return 0xCC. The other
// cells' calculation records go; the first cell's contents are stored as its cell data again
// unless it keeps a formula and nothing was added to it. The insertion point ends in the cell.
void TblJoinCells(const TBLRECT& r);

// Every joined cell that reaches from the left over the edge before wColumn is cut there: the
// part from wColumn on becomes a cell of its own over the same rows (the contents stay in the
// left part). Nothing at column 0 or outside a table. The insertion point comes back.
void TblCutJoinsAt(WORD wColumn);

// The rows wFirst..wLast of the current table (kTblNoCell - 1: to its end) laid out anew from
// just before the start code of (wFirst, wColumn): the lines laid out from there are forgotten
// (never replayed), so each cell passed forward takes its span and items from its codes again and
// the table's row starts ask again for its style. The rows below wLast are laid out too, to the
// table's end and the lines after it that moved (their lines were forgotten with the rest: a row
// added or codes grown above left them standing one row off, and the table's end and the text
// after it were lost). Past the table's end the text is laid out as TblLayOutTextAfter lays it
// out. The insertion point comes back.
void TblRelayRows(WORD wFirst, WORD wColumn, WORD wLast);

// After a table command that made a table deeper or shallower (or took it out): the text from
// the insertion point on laid out again line by line to the text's end, or on a later page until
// the old layout's records are in step again; the insertion point comes back. The text after the
// table moves with every line it passes (each closed anew, none replayed from the old layout),
// and the page closes again where its text now ends: the whole-area pass the commands ask for
// lays out nothing on a page already laid out, which kept the page's old depth (a band of the old
// table drawn below the new one, or the text after it cut off at the page's old line count).
void TblLayOutTextAfter();

// The commands.
// TableCellsJoin (0x02A5): the selected rectangle becomes one cell (nothing without a cell
// selection but the recalculation); refused with 0x5064 or 0x5073.
int TableCellsJoin(CQMToken* pToken);
// TableSplitRow (0x029D, RowCount), TableSplitColumn (0x029C, ColumnCount) and the cell split
// (0x046D: row count, column count): every cell of the selected rectangle (the current cell
// without a selection) becomes that many rows and columns of cells; rows or columns are inserted
// where a cell covers fewer, the other cells joined over them. The contents stay in the first
// part. Refused whole with 0x5074 (skewed row or column), 0x5064 or 0x505F. A split into 2
// columns given a place (TableSplitColumn's ColumnPos, the cell split's third parameter: from the
// cell's left edge, as the ruler's split line gives it) cuts there, a column divided at the place
// when it falls inside one; without a place, or one outside the cell, the parts are equal. A
// split into 2 rows given a row boundary (TableSplitRow's RowPos, the cell split's fourth
// parameter: its number with the cell's top as 1, as the ruler's split-row line sends it) cuts a
// joined cell that the boundary lies inside there, the part above keeping RowPos - 1 rows.
int TableSplitRow(CQMToken* pToken);
int TableSplitColumn(CQMToken* pToken);
int TblSplitCellCommand(CQMToken* pToken);
// The table split (0x029F): the table is split in front of the current row; refused at row 0
// with 0x5063.
int TblSplitTableCommand(CQMToken* pToken);
// The table join (0x029E): the table and the table directly after it become one; refused with
// 0x5060, 0x5061 or 0x5062.
int TblJoinTableCommand(CQMToken* pToken);
// TableSplit (0x8104, under the wait cursor) and TableJoin (0x811C): send the table split and
// the table join; TableJoinCells (0x812F, the context menu's Join Cells) sends TableCellsJoin.
// The splits and the cell join refresh the bars' table state.
int TableSplit(CQMToken* pToken);
int TableJoin(CQMToken* pToken);
int TableJoinCells(CQMToken* pToken);
