// cellgoto.h: the formatter's step back to the start of the current table cell or floating cell.
#pragma once

// Back to the start of the current cell. In a floating cell: code by code until the code before
// the insertion point is the floating cell's begin code 0x44D4 (or the top). In a table: until the
// code before the insertion point is a cell break (a cell or row start), or the end of the table's
// column list when the insertion point stands before the first cell. The formatter's state follows
// every step.
void FmtGotoCellStart();
