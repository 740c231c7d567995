// tbllines.h: a table's lines, borders, fills and colours: the cell commands that stage their
// settings in TBLLINESTAGE and its writer (pending kind 0x600), and the table-wide commands for
// the border, the fill, the default line and its colour.
#pragma once

#include "platform/win/wintypes.h"

#include <array>

class CQMToken;

// Change bits of TBLLINESTAGE (and the same bits in its default-line flags).
inline constexpr WORD kTblStageLeft = 0x01;
inline constexpr WORD kTblStageRight = 0x02;
inline constexpr WORD kTblStageTop = 0x04;
inline constexpr WORD kTblStageBottom = 0x08;
inline constexpr WORD kTblStageInside = 0x10;
inline constexpr WORD kTblStageFill = 0x20;
inline constexpr WORD kTblStageFillFore = 0x40;
inline constexpr WORD kTblStageFillBack = 0x80;
inline constexpr WORD kTblStageLineColor = 0x100;
inline constexpr WORD kTblStageDiagonals = 0x200;
inline constexpr WORD kTblStageEveryLeft = 0x1000;   // the side of every selected cell
inline constexpr WORD kTblStageEveryRight = 0x2000;
inline constexpr WORD kTblStageEveryTop = 0x4000;
inline constexpr WORD kTblStageEveryBottom = 0x8000;
// The style value that means "follow the table's default".
inline constexpr LONG kTblStyleFollowTable = 126;

// The staged cell settings, collected from the first command of kind 0x600 until the writer runs.
struct TBLLINESTAGE {
    WORD change = 0;
    std::array<BYTE, 4> fillBack{};     // red, green, blue, shade
    std::array<BYTE, 4> fillFore{};
    std::array<BYTE, 4> lineColor{};    // shade 255: follow the table
    BYTE diagonals = 0;                 // 0x40 top-left to bottom-right, 0x80 the other
    WORD fillId = 0;
    WORD insideId = 0, bottomId = 0, topId = 0, rightId = 0, leftId = 0;
    WORD defaults = 0;                  // the value came as 126 (follow the table)
};
extern TBLLINESTAGE g_tblLineStage;

// The cell commands (kind 0x600): each stages its value and change bits; answer 0.
// Position 0 left, 1 top, 2 inside, 3 right, 4 bottom, 5 outside, 6 to 9 left, top, right, bottom
// of every selected cell; any other position sets nothing.
int TableCellLine(CQMToken* pToken);
int TableCellFillStyle(CQMToken* pToken);
int TableCellFillColors(CQMToken* pToken);
int TableCellLineColor(CQMToken* pToken);
int TableCellUseLineColor(CQMToken* pToken);
int TableCellDiagonalLine(CQMToken* pToken);   // 0 none, 1 0x40, 2 0x80, 3 both

// Writes the stage into every cell of the selection (the current cell without one), then clears
// the stage; the insertion point returns to where it was.
void TblCommitLinesAndFills();

// Whether a cell selection covers the whole current table, from its first row and column to its
// last; false outside a table and without a cell selection.
[[nodiscard]] bool TblWholeTableSelected();
// The fore (fBack false) or back fill colour (red, green, blue, shade) every selected cell has,
// the current cell's without a selection: true when they all hold the same colour and it is set
// (its shade not kTblShadeUnset); false when one differs, none is set, or outside a table. Cells
// covered from the row above count with the cell that covers them. The insertion point returns.
[[nodiscard]] bool TblSelectedCellsFillColor(bool fBack, BYTE abColor[4]);
// The current cell's own fill: its fill style packet and the fore and back colours it shows (the
// cell's own, else the style's; black and white when the style cannot be read). False outside a
// table or when the cell has no fill style of its own (it follows the table, or its fill is none).
[[nodiscard]] bool TblCurrentCellFill(WORD* pwFillId, BYTE abFore[4], BYTE abBack[4]);

// Lays the current table out again from its first row (its record takes its border and its fills
// anew) and asks it drawn whole; the settings byte's follow bits stay as they were. Nothing
// outside a table.
void TblRelayWholeTable();
// After a change of the table's fills: the same, when a view shows the text (the table's record
// on the page is what its cells are filled from); a text laid out for no view has none to renew.
void TblRelayForFills();

// The table-wide commands. TableDefaultLine, TableDefaultLineColor and TableUseDefaultLinesColor
// change the table state for the definition rewrite of kind 0x100; TableBorder rewrites the
// definition at once; TableFill hands its fill to the box engine's table fill.
int TableBorder(CQMToken* pToken);
int TableFill(CQMToken* pToken);
int TableDefaultLine(CQMToken* pToken);
int TableDefaultLineColor(CQMToken* pToken);
int TableUseDefaultLinesColor(CQMToken* pToken);
// Whether TableDefaultLine gave the table a default line, or the line colour commands gave or
// took its lines' colour, since the last call: the rewrite of kind 0x100 then lays the table's
// rows out again, so every cell draws with the new line and colour.
[[nodiscard]] bool TblTakeDefaultLineChange();

// The layout's settings byte (TBLLAYOUT::bSettings): the table takes these from its style.
inline constexpr BYTE kTblFollowBorder = 0x08;
inline constexpr BYTE kTblFollowFill = 0x10;
inline constexpr BYTE kTblFollowDefaultLine = 0x40;
// The layout's change byte (TBLLAYOUT::bChange): set by a command.
inline constexpr BYTE kTblChangedBorder = 0x01;
inline constexpr BYTE kTblChangedFill = 0x02;
inline constexpr BYTE kTblChangedDefaultLine = 0x08;
// Table option 0x01 (FMTTABLESTATE::tableFlags): the table has its own default line colour.
inline constexpr BYTE kTblOptionOwnLineColor = 0x01;
