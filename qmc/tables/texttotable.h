// texttotable.h: turning selected text into a table: lines of tab- or character-delimited fields,
// or the records of a merge data file, become rows of cells.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Types of TableConvertFrom.
inline constexpr LONG kTblFromTabs = 0;
inline constexpr LONG kTblFromParallel = 1;
inline constexpr LONG kTblFromMerge = 2;
inline constexpr LONG kTblFromDelimited = 3;
// The notice of a parallel-column conversion without parallel columns in force.
inline constexpr WORD kTblNoticeNoParallelColumns = 20593;

// The document code a delimiter character stands for: the tab code's group 0xE0 for a tab (and
// for a control character or one the document's map holds no one-byte code for), the hard return
// 0xCC for a line feed or carriage return, the soft space 0x80 for a space, the hyphen code 0x84
// for "-", else the character's code.
[[nodiscard]] WORD TblMapDelimiter(WCHAR16 wChar);

// The command TableConvertFrom (Type, DelimiterChar): with a selection outside every table, its
// lines (types 0 and 3, delimited by tabs or by the first character of DelimiterChar; type 3 with
// an empty DelimiterChar makes each line one cell of a one-column table) or the whole
// document's merge records (type 2) become a table whose column count is the most fields in a
// row (at most 64): the definition and equal columns before the text, a row start before each row
// (a line end becomes the row start of the same page-break kind), cell starts where the
// delimiters were, and the table end after the last row; a row with fewer fields has its last cell
// joined over the missing columns. Delimiters past the last column are deleted without a cell
// start. Type 1 turns text in parallel columns into a table of those columns and widths: each
// hard column break ends a cell, the one after a row's last column the row; columns go off before
// the table and on again after it. Nothing without a selection or a field; type 1 without
// parallel columns in force queues notice 20593. Answers 0.
int TableConvertFrom(CQMToken* pToken);
