// balance.h: balanced newspaper columns: the depth every column of a set must end at, the set
// formatted again against it, and balancing turned off when a page end falls inside the set.
#pragma once

#include "platform/win/wintypes.h"

// The depth each column of the current set ends at when lDepth is the depth the current
// column has reached: balanceTotal becomes the set's columns added up (each column before the
// current one its gap's bottom less its top plus its note depth, this one lDepth less the set's
// top), and the answer is balanceTotal / colCount + the set's top. 0xFFFF without a set.
[[nodiscard]] WORD FmtBalanceTarget(LONG lDepth);
// At a line end with a column break in balanced newspaper columns: works out the target depth
// and, unless the set is balanced to it already, formats the set again against it. The column
// type's low bits when balancing does not apply; else 0.
int FmtBalanceColumns(BYTE bKind, BYTE bFlags);
// At a page end (flags 0x06 equal 0x04) inside a balanced set: balancing goes off for the set
// (balanceDepth and its word 0xFFFF) and the set is formatted again as plain newspaper columns.
// Nonzero when it was.
int FmtCancelBalance(BYTE bFlags);
// Goes back to the start of the current column: to the line start, then line by line while the
// break before the line ends no column. 1 at the top of the text, 4 after a page end, 2 after the
// column break that begins the column.
int FmtBackToColumnStart();
// Steps back to the start of the current column set: line by line while a later column is
// current or the line does not start the set's text, then to the line's start.
void FmtBackToColumnSetStart();
