// structseams.h: what the table structure routines ask of the calculation records, until that
// lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the key-index entries of the table's cells after column wColumn went: the cell records
// of the later columns move one column left. The stand-in records the column; the calculation
// records' upkeep will re-key them.
void TblRekeyDroppedColumn(WORD wTable, WORD wColumn);
