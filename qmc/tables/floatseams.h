// floatseams.h: the table layer's end of an open floating cell and its move to a row's first
// column, as the formatter's floating-cell and block-protect codes call them, until the table
// engine lands.
#pragma once

// SEAM: ends the floating cell that is open (its value is computed and shown); records the call.
void TblEndFloatingCell();
// SEAM: moves the cursor to column iColumn (0 the first) of the current table row: 1 when the
// table layer asks for the line to be laid out again, else 0. The stand-in records the call with
// the column and answers 0.
int TblGotoColumnInRow(int iColumn = 0);
