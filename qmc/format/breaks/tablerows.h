// tablerows.h: table rows and cells as the formatter lays them out: the cell's edges and limits,
// the transitions at a cell end, a row end and the end of the table, the table's horizontal
// offset and the skew of a skewed table's lines.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct CELLBORDERS;
struct DSPROW;

// The left edge and width of table column iColumn (a column number above the table's limit
// counts as 0): the table record's tableLeft + colLimitLeft + the widths of the earlier columns'
// definitions, and the column's own width. 16-bit arithmetic.
void FmtCellColumnEdges(UINT iColumn, WORD* pwLeft, WORD* pwWidth);
// The current table's left edge in document units, as its cells are laid out: column 0's left
// edge (FmtCellColumnEdges). The ruler and the table indicators measure the columns from it.
[[nodiscard]] LONG FmtTableLeftEdge();
// The same for the open cell (cell 0 when none is open), its width taking in the columns it
// spans (FMTSTATE::tblCellSpan, top bit masked).
void FmtCellEdges(WORD* pwLeft, WORD* pwWidth);
// The horizontal limits of the open cell: its edges moved in by the inner gaps of its column's
// definition while the cell stays wider than the gaps. Changes nothing when no cell is open or
// the table engine lays the table out (kEngTableEngineLayout).
void FmtCellLimits(WORD* pwLeft, WORD* pwRight);
// The ids in the packet-id list of the variable-length code after the cursor (at most five) into
// the first five table margin words of the open cell; the margins past the ids are cleared.
// Nothing at the end of the text or for a code that is not a whole variable-length code.
void FmtCellIdsFromCode();
// Fills what the page display draws a cell with (sides, the line-style number of each side, fill
// colour, diagonals) from the formatter's part of its attribute block: the line-style ids of its
// code (margins: top, left, bottom, right) and its line flags (marginFlags: a side bit without an
// id is a side set to no line; 0x10 no fill; 0x40 and 0x80 the diagonals), and its fill colours
// (the first group, else the second, when its shade byte is not 0xFF), else the foreground colour
// of its fill style (margins[4], read through g_fmtRowHooks.pfnFillStyleColour). In the web view
// the groups hold the web borders, not colours, and give no fill. The formatter's part is left as
// it is.
void FmtCellBlockForDisplay(CELLBORDERS* pBlock);
// Whether the open cell's text is skewed (its skew flags have 0x20); *pdFactor gets the table's
// vertical skew factor for a cell of the skewed column (skew flags 0x01), else the horizontal one.
// 0 without a cell, a table record or skewed text (then *pdFactor is untouched).
[[nodiscard]] int FmtCellSkewFactor(double* pdFactor);

// The next cell begins (a break with flags 0x10; bRowEnd with 0x20 as well): a cell that spans
// rows keeps its start in its column's entry; with a row open the cell list steps on and the
// row's cell count rises; a kept row's placements record the cell (FmtRowPlacementAtCell), a row
// that is not kept raises the row's furthest page and column (rowMaxPage, rowMaxColumn).
void FmtCellTransition(bool bRowEnd);
// The row ends (flags 0x20): with a row open, vPos and vPos2 move below it by its heights (a kept
// row: to its last placement's bottoms, and the placement list steps on) and the row list steps
// on. Then the row number rises, the row flags clear, the span returns to 1, the
// first row of a table whose header repeats takes the header count as its span with tblRowFlags
// 0x02 (not in row-layout mode), and the row spacing returns to 100 above and 48 below.
void FmtRowTransition();
// The row just begun starts the table's part on a new page: its lines stand below the table
// border's top side, as the first row's do (the row's spacing above grows by the top's width).
// Nothing for the first row, which has that room already, or a table without a border.
void FmtRowBeginsPagePart();
// The row that ends now ends the table's part on its page (the page ends after it, the table goes
// on): it takes the table border's bottom width as room below its lines, where the part's bottom
// side is drawn. Run when the row's end is stored, after its heights were taken from its lines.
// Nothing for a kept row or a table without a border.
void FmtRowEndsPagePart();
// The height the row's own kind gives it (the row-state byte and word of its start code's item
// 0x80), applied to its record at the row's end over the height its lines gave it: a fixed height
// (0x02 without 0x10) is the row's height whatever its cells hold, and marks the record
// (kDrhFixed) so that the display draws only the lines that end within the row; an at-least
// height (0x02 with 0x10, the kind a dragged row border gives, or the automatic kind 3, 0x40) is
// the least height, the row growing with its lines beyond it. An automatic row, a stored height
// of 0 and a skewed table's first row (its height is the table's skewed-row height) keep the
// height their lines give.
void FmtApplyRowHeightKind(DSPROW& row);
// The bottom the open row's own height gives it on its page (its top plus a fixed or at-least
// height, FmtApplyRowHeightKind), in the page view's measure; 0 outside a table, for a row of
// another page and for a row whose height its lines give.
[[nodiscard]] LONG FmtRowOwnBottom();
// The row's own flags, the row-state byte of its start code's item 0x80 (or of sub-code 0x0B on a
// step back), become tblRowFlags, the flags the row-hold test and the line end's row check read;
// the first row of a table whose header repeats stays whole (0x02) as its transition made it.
void FmtTakeRowFlags(BYTE bRowState);
// A row's own state before its items: no row flags (0x02 for a repeated header's first row), no
// row state, word or offset, the row spacing 100 above and 48 below.
void FmtResetRowState();
// The table ends (flags 0x40): a table whose definition opened its style (the table engine's
// record has a style packet) pops the open-style stack; outside
// row-layout mode a positive skewOffset and the tableDepth are added to vPos and vPos2; the table
// list steps on, the column-line state goes off and the formatter leaves the table (lTablePos
// unset, no row or cell open). Answers 0.
WORD FmtTableEndTransition();

// At a column or page end inside a table whose rows may split (no row-layout mode): a table whose
// column skew runs back (a negative angle) and whose header rows do not repeat here (row link -1)
// starts the new column or page lower by the room its skewed row takes (skewOffset, added to
// vPos and vPos2). Nothing outside a table or without such a table record.
void FmtSkewOffsetAtBreak();
// After a row end in row-layout mode: the row spacing above and below become base + 50 and base
// + 24, where base is the table's cell border width in view units, or 0 when its table border
// converts to 0; the first row (row 0) also gets the converted table border above it.
void FmtRowLayoutSpacing();

// The sum of the widths of the current table's column definitions (cTableColumns of them,
// at most the limit), 16-bit.
[[nodiscard]] WORD FmtTableColumnsWidth();
// The table's horizontal offset within the line by the table record's alignment: alignment 4 its
// position less the left limit, 1 the room right limit - left limit - the table's width (0 when
// negative), 2 half of it, anything else 0. The limits are the text column's (colLimitLeft,
// colLimitRight) with columns on, else the page body's, as the cells are measured from. In the web view only 1 and 2 count. In the web view,
// for alignment 3 (full) and when a column has a width kind, the column widths are resolved first
// (TblResolveColumnWidths), so the offset and the cells go by the resolved widths.
[[nodiscard]] WORD FmtTableOffset(BYTE bAlignment, WORD wPosition);

// A skew angle's factor as the line advance divides by it: tan(90 - angle) for the row angle
// (bRow), tan(angle) for the column angle, exactly 1.0 for an angle of 0; 0 (no skew in that
// direction) for an angle whose factor is 0 or not finite.
[[nodiscard]] double FmtSkewFactor(SHORT nAngle, bool bRow);
// A skew product truncated and clamped to 16 bits (0 for a value that is not finite).
[[nodiscard]] SHORT FmtSkewClamp(double d);
// The forward routine of break sub-code 0x1F at a row end of a skewed table: outside row-layout
// mode a row-skewed table whose skewDepth is 0 takes the line height + 148; a column-skewed table
// takes |line height x horizontal factor| as its skewOffset and, with a negative column angle,
// adds that offset less the skew depth (of a row-skewed table; 0 when negative), halved when the
// view unit word is 20, to vPos and vPos2.
void FmtSkewRowOffset(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode);
// Places the line of a skewed cell (after a cell end, by the line end, and as each line of a
// leaning cell opens, FmtTableLineRecords): inside a table outside row-layout mode whose record
// has a skew angle. A cell of the leaning row (skew flags 0x08 or 0x10) without skewed text keeps
// the line inside its sides where they stand over it (DspSkewRowLean of the line's top and bottom,
// measured up from the row's foot): the left limit moves by the lean that lies further right, the
// right limit by the one further left, a squared side (0x02 left, 0x04 right) keeping its limit;
// skewShift and skewShift2 take the two moves, and a line with nothing measured starts at its new
// left limit. With skewed text (0x20) its right limit moves by the line height x the cosine (left
// side, negative angle) or sine of the column angle; skewShift and skewShift2 take the shift when
// the slanted side matches the angle's sign (right with a positive one), else 0. A cell of the
// skewed column (0x01) shifts by
// its line's depth in the cell x tan(column angle): with skewed text the left limit moves (in
// the first row by the depth x sin(90 - row angle), skewShift the column's width; a negative
// shift is the line height with skewShift 0); else text side 0x04 moves the right limit out and
// stores skewShift, side 0x02 moves it in and stores both, neither stores skewShift only. Limits
// stay inside 16 bits and at least a unit apart; the break limits follow (FmtUpdateLineLimits).
void FmtPlaceSkewedCell(WORD wFlags);
// Appends sub-code 0x22 to break data: inside a table with a cell open whose skew flags place its
// lines (0x01 the skewed column, 0x08 or 0x10 a skewed row), limitRight, lineReserve, lineLimit
// and the line record's skewShift and skewShift2, so that a step back over the break restores
// them. Nothing for any other cell, or when the data would grow past its limit.
void FmtStoreSkewState(std::vector<BYTE>& data);
// At the opening of a line inside a table with a cell open (FmtOpenLineRecord; wFlags the break
// flags that began the line): the line becomes a table line (kDlTableLine). After a cell end
// (0x10) a new cell (row span without its top bit) takes kDlCellFirst and a fresh cell record:
// its first line, column, edges, 0xFFFF height, tops vPos2/vPos, the line's heights, option byte,
// spans (a span above 1 marks the row kDrwSpanned), the negated skewOffset in the skewed column,
// kDceHeader for a header cell, kDceColumnLayout for a compiled formula that is not a number,
// and an attribute block on the engine heap when the cell's margins or groups say anything (the
// table then gets kDtbOptAttrBlocks); a cell continued from an earlier page copies its column's
// first record with the rows passed taken off its span, its own copy of the block, and
// kDceContinued with new tops when it began above or moved. After a row end (0x20) the row
// record takes kDlRowFirst and the row's page, list indexes, skew flags, first cell, heights (a
// skewed first row's the skew depth), tops, offset, spacing and right end; after a column or
// page end (wFlags 0x0F) inside columns with a border spacing, the row's tops lie the column
// border's top inset below vPos2/vPos, and so do the new cell's after a column end (0x02) or in a
// table with kDtbOptAttrBlocks; row 0 clears the
// table's row link and sets its skewOffset; a table with header rows keeps where they stand and
// the later rows' distance in lines (rowLink, -1 past a page or 65535 lines). A row that must
// stay whole is kept (FmtKeepRowPlacement). Cell 0 of row 0 gives the line kDlTableMarker and
// the table its first row, first cell and column count. A kept row's line after a column or page
// end opens the row's next placement. Nothing without a table record or an open cell.
void FmtTableLineRecords(WORD wFlags);
// Loads the current table's default line style and outer border (its definition's packets) into
// its table record, freeing those it held: the table's column list end does so, so that the
// first row's cells already lay their text out inside the border's sides, and the table's first
// row again. Nothing without a table record.
void FmtLoadTableLines();
// The open cell's attribute block made again from the running state after its table's style
// gave it more (FmtApplyTableStyle runs once the cell's first line has opened): the current cell
// record's block is replaced when the line is that cell's first, and the table marked as having
// attribute blocks. Nothing otherwise.
void FmtCellRetakeBlock();
