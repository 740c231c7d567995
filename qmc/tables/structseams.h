// structseams.h: what the table structure routines ask of the row deletion and the calculation
// records, until those land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: deletes cRows rows of the current table from wFirstRow on, for the command wCommand
// (its notices and undo name). The stand-in records the first row; the row deletion will take
// the rows' codes out and renumber the stored cell data below them.
void TblDeleteRows(WORD wFirstRow, WORD wRows, WORD wCommand);
// SEAM: the key-index entries of the table's cells after column wColumn went: the cell records
// of the later columns move one column left. The stand-in records the column; the calculation
// records' upkeep will re-key them.
void TblRekeyDroppedColumn(WORD wTable, WORD wColumn);
