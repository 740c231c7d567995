// tablemodel.h: the table model as the formatter decodes it while it steps over a table's codes:
// the column definition code 0xD4/0x2C that fills a column record (TBLCOLUMN, tblcolumn.h), the table
// bit and position the definition opens and the table end closes, and the current cell's column
// as row-start and cell-start breaks are passed forward and back.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/tblcolumn.h"

#include <array>
#include <vector>

// The column definition code 0xD4/0x2C forward: with a table open and its column list still being
// read (no row begun), the code's column becomes column number cTableColumns and the count rises:
// 0 (ActMove). Outside a table or past the column list the code is deleted with its contents (2);
// a 65th column is ignored (3); a code whose data is shorter than a column definition is passed
// over unread (0).
[[nodiscard]] int TblApplyTableCode(int replay, BYTE* pFlags, BYTE* pData);
// Fills the column record at index cTableColumns from the 17-byte definition at pDef and raises the
// count (nothing at 64 columns). A relative width is converted by the view unit, a percentage one
// counts 0 until the widths are resolved; in the web view the cells' margins come from the table's
// cell margin and border widths, and every column after the first gives up the doubled cell
// border (the first column's left margin takes it instead).
void TblDecodeColumnDef(const BYTE* pDef);
// Stepping back over a column definition: the column count drops by one (not below 0).
void TblColumnDefBack();
// Gives the columns of the current table (cTableColumns records of g_fmtTbl.columnDefs) their
// effective widths against the table's target width W: in the web view, a web table of width
// kind 2 is its width value in view units and one of kind 3 that percentage of the page text
// width (pageBodyRight - pageBodyLeft); any other table the page text width. Fixed columns (fixed
// flag or relative width) keep their widths, percentage columns share their percentages of W
// (scaled down when they pass 100) and the automatic columns take what is left: in the web view
// equal parts, else in proportion to their widths. No column is made narrower than
// kTblLeastColumnWidth; when that needs more than W, the percentage columns give up their part
// of the excess (by their number against the fixed ones') and the fixed columns the rest. Columns
// that end short of W leave the rest to the last one. Nothing changes for a table without
// percentage columns whose columns are all fixed or already add up to W, nor for one whose fixed
// columns fill W. The column definitions are then written back (TblWriteColumnDefs); the widths
// resolved here stay in the column records whatever the writer does to them.
void TblResolveColumnWidths();
inline constexpr LONG kTblLeastColumnWidth = 101;
// A column from its kTblColumnSavedSize saved bytes at p, and back; the writer answers the byte
// after them.
void TblColumnRead(const BYTE* p, TBLCOLUMN* pColumn);
BYTE* TblColumnWrite(BYTE* p, const TBLCOLUMN& column);

// The formatter enters the table whose definition stands at text offset dwStart: the table bit of
// the table state is set, the formatter's table position is the definition's offset, and the
// justification in force becomes the table's (FMTTABLESTATE::paraJust), which each cell starts from.
void TblEnterTable(DWORD dwStart);
// The text offset of the nearest table definition before the cursor, found by a raw walk back
// (nothing formatted, the cursor returns); dwNone when there is none.
[[nodiscard]] DWORD TblDefinitionBefore(DWORD dwNone);
// The formatter leaves the table: table bit and table position cleared.
void TblLeaveTable();
// A cell begins after a break with table flags wFlags (0x10 cell, 0x20 row, 0x40 table end), the
// row and cell transitions done: a row start opens its first cell (column 0); a cell start moves the
// column on by the ended cell's column span, to 0 when that reaches the column count. The new cell
// spans one column and has the default settings (FmtCellStateReset) until its items say otherwise. Then the line limits are set again: the new
// cell's edges less its column's gaps, or after the table end the limits outside the table.
void TblCellStart(WORD wFlags);
// Stepping back over a break with table flags wFlags, before its break data is restored: at a table
// end the table the break closed is entered again (its position the definition before the break);
// a row start lowers the row number (a table end
// restores it from its break data); the ended cell spans one column and has the default settings
// unless its break data says otherwise.
void TblBreakBackBegin(WORD wFlags);
// ... and after the break data was restored: the layout lists go back over the records the break's
// transitions stepped on (cell and row records while a row was open, the table record at the table
// end), the cell the break ended is current again, its column
// the new cell's less the ended cell's span (the row's last cell at a row start or table end), and
// the line limits are its edges again. No cell when the break began the table's first row.
void TblBreakBackEnd(WORD wFlags);

// The engine's record of one cell as its cell-start code carries it: the cell's own line and fill
// packets, format, spans, colours and number type, with its content for the code's content item.
// A colour whose shade is kTblShadeUnset is not set; spans of 1 are an unjoined cell.
inline constexpr BYTE kTblShadeUnset = 0xFF;
// The span byte of a position a join covers (TBLCELL::colSpan, the formatter's cell span).
inline constexpr BYTE kTblSpanCovered = 0x80;
struct TBLCELL {
    // Top, left, bottom and right line packets, the fill packet, and a sixth id, as the code's
    // packet-id list carries them (trailing zero ids left out).
    std::array<WORD, 6> ids{};
    WORD attr = 0;                 // attribute word
    WORD attr2 = 0;                // second attribute word, kept and written back
    WORD calcError = 0;            // the last calculation's error code
    WORD numType = 0;              // number-type word
    WORD inherit = 0;              // the parts that follow the column or table
    std::array<BYTE, 4> fillFore{0, 0, 0, kTblShadeUnset};   // red, green, blue, shade
    std::array<BYTE, 4> fillBack{0, 0, 0, kTblShadeUnset};
    std::array<BYTE, 4> lineColor{0, 0, 0, kTblShadeUnset};
    BYTE flags = 0;                // 0x01 attributes set, 0x02 justification set, 0x40 ignore
                                   // when calculating, 0x80 locked
    BYTE just = 0;                 // justification 0 to 5
    BYTE vAlign = 0;               // vertical alignment 0 to 3
    BYTE colSpan = 1;              // columns covered; 0x80 a position covered by a join
    BYTE rowSpan = 1;
    BYTE numExtra = 0;             // number-type extra byte
    BYTE explicitNumType = 0;      // non-zero when the cell has its own number type
    BYTE lineFlags = 0;            // 0x01 left, 0x02 right, 0x04 top, 0x08 bottom, 0x10 no fill,
                                   // 0x40 and 0x80 the diagonals
    std::vector<BYTE> content;     // the cell's compiled content (item 0x81)
    double heldValue = 0.0;        // the calculated value (item 0x89)
    bool hasValue = false;         // the code carries item 0x89
};
// Content flags of TblInsertCellCode.
inline constexpr BYTE kTblCellWithContent = 0x01;
inline constexpr BYTE kTblCellWithValue = 0x02;

// Inserts directly after the insertion point a row start 0xC5, a cell start 0xC6.
void TblInsertRowStart();
void TblInsertCellStart();
// Inserts directly after the insertion point the cell-start code of the record: the single byte
// 0xC6 when the record holds nothing beyond defaults and no content is asked for; otherwise the
// long cell-start code 0x0AD0 with the record's packet-id list, break-data length 0 and the items
// in ascending tag order, each only when it holds more than defaults (0x81 content, 0x84 format,
// 0x85 spans, 0x86 fill colours, 0x87 line colour, 0x88 number type, 0x89 value, 0x8B line
// flags). Spans 0 and 0 take the record's own.
void TblInsertCellCode(const TBLCELL& cell, BYTE bColSpan, BYTE bRowSpan, BYTE bContent);
