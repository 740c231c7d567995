// tblstruct.h: the routines the table commands share to rewrite a table's codes from the table
// state (column definitions, a cell's items), to change column widths, to drop the rows and columns
// joins have emptied and to clear a cell's content; the key-index flag walk; and the commands that
// delete a table or turn it into text or merge data, and that start a cell selection.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;
struct TBLCELL;

// Rewrites the column definition codes of the current table from the formatter's column records:
// each column's code carries its flags, the stored width for relative and percentage widths and
// the effective width otherwise, its margins, attribute words, justification, decimal-align
// distance and number type. The codes are replaced in place (written last column first in front
// of the insertion point, so that they read in column order); codes equal to what is there
// already are left alone, so that a layout that resolves the same widths again changes nothing.
// In the web view a column's code keeps the margins it had and the border width its decode took
// off. The insertion point returns where it was. Nothing outside a table, without columns, or
// when no definition code stands at the table's position.
void TblWriteColumnDefs();

// Widths within 12 units count as equal: 1 when b > a + 12, -1 when b < a - 12, else 0.
[[nodiscard]] int TblWidthsClose(WORD a, WORD b);
// Widens column iColumn by up to wAmount: first from the room between the table's width and the
// page text width, then from the non-fixed columns to its right, in passes that take equal shares
// from the widest-giving columns first (widths within 12 units counting as equal); no column goes
// below 1. Answers what the column gained.
WORD TblWidenColumn(int iColumn, WORD wAmount);
// The column's width less wAmount, at least 1; a width of 0 or 1, or above 32768, stays.
void TblNarrowColumn(int iColumn, WORD wAmount);

// Write types of TblWriteCellItems.
inline constexpr int kTblItemsAll = 0;       // every item (spans from the record when given 0)
inline constexpr int kTblItemsSpans = 1;     // the span item only
inline constexpr int kTblItemsRemove = 2;    // remove entries for every item
inline constexpr int kTblItemsContent = 3;   // colours, line flags, calculation word, ids, content
inline constexpr int kTblItemsCalc = 4;      // the calculation items alone: content 0x81, value 0x89
                                             // (when hasValue), error 0x8C; each written only where
                                             // the code differs, removed where the record has none
// Content lengths of TblWriteCellItems besides a byte count.
inline constexpr WORD kTblContentNone = 0xFFFD;     // leave the content items as they are
inline constexpr WORD kTblContentValue = 0xFFFE;    // the held value (item 0x89)
inline constexpr WORD kTblContentRemove = 0xFFFF;   // remove items 0x81 and 0x89
// Writes the items of the current cell's start code from the record: ids and line flags without
// the sides and fill that follow the table (inherit 0x01 to 0x10), format 0x84, number type 0x88,
// spans 0x85, fill colours 0x86, line colour 0x87, line flags 0x8B, calculation word 0x8C, the
// id list and the content (0x81, or 0x89 for the held value), each removed where the record holds
// its default and the code had it. The insertion point ends at the start of the cell. Nothing
// outside a table. With fUndoable the old code is kept for the running command's undo
// (FmtApplyCodeAttrs, kFmtAttrsUndoable). Answers 0.
int TblWriteCellItems(const TBLCELL& cell, int nType, BYTE bColSpan, BYTE bRowSpan, WORD wContentLength,
                      const BYTE* pContent, bool fUndoable = false);

// The structure commands' edits (rows and columns inserted or deleted, cells joined or split),
// kept for the running command's undo code by code: each code stands alone between its own pair
// of brackets, so that a table break Undo hides (or the command deleted) stands right after the
// opening bracket of its kept run, where the formatter and the table walks pass it as no break
// (FmtTableBreakKept). Without a step of its own open (the change notice opened none and the
// open serial is not below the current one) the text is changed for good, as before.
// The code of cb bytes at pCode goes in after the cursor between present-text marks of the
// running command's step; the cursor stays in front of them. The packets its ids name are the
// caller's to count.
void TblInsertCodeAsEdit(const BYTE* pCode, DWORD cb);
// The codes from the cursor to the text offset dwEnd are deleted as edits of the running
// command, each kept alone in its own kept run (the last first, and no run continued from the
// one after it); brackets and codes kept already by an earlier step stay as they are. The cursor
// ends after the range.
void TblDeleteCodesAsEdit(DWORD dwEnd);

// Steps forward (fBackwards 0) or back over the codes of a cell that carry no content (attribute
// codes, 0xD7 codes, the codes 0x80, 0x81, 0x87 and the hard return 0xCC) and answers the first
// content code (in EngCodePeek's form), the word of a floating cell's or table's bound
// (0x08DD, 0x20D4, 0x21D4, 0x44D4, 0x45D4), or 0 at the end of the text; the cursor stands before
// it (after it, going back).
WORD TblSkipContentCodes(int fBackwards);
// The text of the cell from the insertion point (a cell's start) to its end (the next cell's,
// row's or table's start or end, or a floating cell's bound), the characters of the codes that
// carry one, at most cchMax of them; a run of line ends inside the cell (soft line ends, hard
// returns) reads as one space between the texts of its lines. The insertion point is left at its
// offset without formatting: the formatter's state is untouched.
[[nodiscard]] std::u16string TblReadCellText(size_t cchMax);
// The text of the cell at (row, column) of the table at the insertion point, at most cchMax
// characters (TblReadCellText's reading); empty when no cell of its own starts there (outside a
// table, past its end, a position a join covers). The insertion point comes back where it stood.
[[nodiscard]] std::u16string TblCellTextAt(WORD wRow, WORD wColumn, size_t cchMax);
// Deletes the content of the current table cell or floating cell: characters, the line ends of
// its text and the codes that carry text (below 0xD1, 0xF0, 0x20D4, 0x21D4 and group 0xE0) up to
// the cell's end; other codes stay. A soft line end goes as the space it stands for (undo gives
// the space back); a hard return inside the cell goes for good. The insertion point returns to
// the cell's start. Nothing outside a table or floating cell.
void TblClearCellContents();

// ORs wFlags into the flag word of every key-index entry in the box [low, high] (four words each);
// the flag 0x100 (rebuild the dependent entries) also clears the entry's bit 0x800.
void TblFlagKeyRange(const WORD* pawLow, const WORD* pawHigh, WORD wFlags);

// Gives column iColumn's width to its left neighbour (the widths add when both have the same width
// kind; a relative neighbour is scaled by the ratio of the stored widths; an absolute one next to
// a relative one takes the relative width converted through the page width), cuts the column span
// of the cell covering it in every row by one, and removes the column from the column records and
// the codes. Nothing for column 0 or a column past the last.
void TblDropCoveredColumn(int iColumn);
// Drops from the rectangle the rows in which no cell starts (TblDeleteRows, in runs) and then the
// columns in which no cell starts in any row (TblDropCoveredColumn, from the right).
void TblDropCoveredRowsCols(int iFirstRow, int iFirstColumn, int iLastRow, int iLastColumn);

// The command TableBlockOn: a cell selection starting at the current cell (TableSelectOn 4).
int TableBlockOn(CQMToken* pToken);
// Modes of TableDeleteTable (DelWhat).
inline constexpr LONG kTblDeleteAll = 0;
inline constexpr LONG kTblDeleteContents = 1;
inline constexpr LONG kTblDeleteToTabs = 2;
inline constexpr LONG kTblDeleteToMerge = 3;
inline constexpr LONG kTblDeleteToMergeNamed = 4;
// The command TableDeleteTable (DelWhat 0 to 4, Delimiter): deletes the table the insertion point
// is in, its contents only, or turns it into text with the delimiter (the tab without one) between
// cells and a hard return after each row, or into merge data (EndField after each cell, EndRecord
// after each row; mode 4 writes the first row as the field names). While the current document is
// not shown on the screen only the contents are cleared. Answers 0.
int TableDeleteTable(CQMToken* pToken);
