// tblrows.h: the row commands (margins, height, lines, header rows, spanning pages), the pending
// row attributes they gather and their writer, the table's horizontal position, and hard row and
// column breaks at the start of a row.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The pending table attributes the table format commands gather until their kind's writer runs.
// The row part is written by TblApplyPendingRowAttrs; the writer clears the whole record.
struct TBLPENDINGATTRS {
    WORD wTopMargin;      // 1/1200 inch
    WORD wBottomMargin;   // 1/1200 inch
    WORD wRowHeight;      // 1/1200 inch
    BYTE bRowFlags;       // kTblRow* bits
    WORD wRowMask;        // kTblPendRow* bits: which of the values above are pending
};
extern TBLPENDINGATTRS g_tblPending;

// Bits of TBLPENDINGATTRS::wRowMask.
inline constexpr WORD kTblPendRowTop = 0x01;
inline constexpr WORD kTblPendRowBottom = 0x02;
inline constexpr WORD kTblPendRowHeight = 0x04;
inline constexpr WORD kTblPendRowLines = 0x08;
inline constexpr WORD kTblPendRowHeader = 0x10;
inline constexpr WORD kTblPendRowSpan = 0x20;
inline constexpr WORD kTblPendRowFlagBits = 0x3C;   // the pending values that go to item 0x80

// Row flags: the byte of a row start's item 0x80 (with its 16-bit height).
inline constexpr BYTE kTblRowSingleLine = 0x01;
inline constexpr BYTE kTblRowFixedHeight = 0x02;
inline constexpr BYTE kTblRowHeader = 0x04;
inline constexpr BYTE kTblRowMaySpan = 0x08;
inline constexpr BYTE kTblRowHeightKind2 = 0x10;   // set with kTblRowFixedHeight by height kind 2
inline constexpr BYTE kTblRowAutoKinds = 0xE0;     // the automatic-height kinds 0x20, 0x40, 0x80
// Row-start items: flags and height, top and bottom margin.
inline constexpr BYTE kTblItemRow = 0x80;
inline constexpr BYTE kTblItemTopMargin = 0x82;
inline constexpr BYTE kTblItemBottomMargin = 0x83;
// Margins written as "default" (no item) when they have these values.
inline constexpr WORD kTblDefaultTopMargin = 100;
inline constexpr WORD kTblDefaultBottomMargin = 48;
// Row starts at a hard page break and at a column break.
inline constexpr BYTE kTblRowStartPage = 0xC0;
inline constexpr BYTE kTblRowStartColumn = 0xC2;

// The row commands: each records its value in g_tblPending and its mask bit; the codes change
// when the writer of the pending kind (0x400) runs. Answer 0.
int TableRowMarginTop(CQMToken* pToken);      // Margin
int TableRowMarginBottom(CQMToken* pToken);   // Margin
// RowHeight (0 automatic, 1 fixed, 2 fixed of kind 2), Amount, optional third integer: kind 1
// with exactly two parameters is fixed (0x02), kind 2 so 0x12; kind 0 with a third integer 2 or 3
// takes the automatic kind 0x20 or 0x40. In every other case the pending height is 0.
int TableRowHeight(CQMToken* pToken);
int TableRowNumberOfLines(CQMToken* pToken);   // RowLines: non-zero single line
int TableHeader(CQMToken* pToken);             // State: 1 a header row, else not
int TableRowCanSpanPages(CQMToken* pToken);    // State: 1 may span pages, else not

// Whether row wRow of the current table is a header row (its start code's row item); the
// insertion point ends at that row's first cell. False when the row cannot be reached.
[[nodiscard]] bool TblRowIsHeader(WORD wRow);
// Whether the row of the insertion point is a header row (TblRowIsHeader); the insertion point
// comes back. False outside a table's cells.
[[nodiscard]] bool TblCurrentRowIsHeader();

// The writer of pending kind 0x400: TblWriteRowAttrs when a row value is pending.
void TblApplyPendingRowAttrs();
// Writes the pending row values into the start code of the current row, or of every selected row
// of a table-cell selection, in one pass from the first row down; a skewed table's first row gets
// a fixed height (and with joined corners its skewed column the matching width). Returns to the
// saved insertion point and clears g_tblPending. Nothing when no row value is pending.
void TblWriteRowAttrs();
// A row's attributes as one record: flags, height, bottom margin, top margin.
struct ROWATTRS {
    BYTE bFlags;
    WORD wHeight;
    WORD wBottomMargin;
    WORD wTopMargin;
};
// Makes all five row values pending from the record and writes them to the current row alone
// (a cell selection is set aside for the write).
void TblCopyRowAttrs(const ROWATTRS& attrs);
// Gives the current row the start code bCode (0: the plain row start 0xC5) in place of its own,
// its attributes cleared; raises the reformat flag and asks for a redraw.
void TblSetRowStartCode(BYTE bCode);

// In a row below the first: the row starts on a new page (0xC0) / in the next column (0xC2); the
// insertion point goes back to its cell and the window is redrawn. Nothing in row 0. Answer 0.
int TableHardRow(CQMToken* pToken);
int TableHardColumnBreak(CQMToken* pToken);
// PositionVal 0 left, 1 right, 2 centre, 3 full, 4 absolute (SetAbsPos the offset, 1/1200 inch);
// any other value changes nothing. The definition code takes it with the pending kind 0x100.
int TablePosition(CQMToken* pToken);
