// writebackseams.h: what the commit of an edited cell and the formula commands ask of the
// recalculation drivers until they are built: setting a cell and recalculating it, and the
// write-back of calculated results into the cells' text.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/calc/cellstream.h"

// SEAM: sets the cell of the key from the stream (CalcSetCellContent with the flags, which
// calculates a formula at once) and writes its result back over that one cell. The full routine
// adds the table formula flags, the recalculation of the dependent cells and their write-back under
// automatic calculation, the display update after queued notices, the end of the cell tracking and
// the put-off timed backup.
void TblSetCellContentAndRecalc(const WORD* pawKey, CELLSTREAM* s, BYTE bFlags);

// SEAM: writes the results of the calculation records in the box of the two keys back into their
// cells (a mask of 0 takes every record). The stand-in handles the table cells of the current
// document: it goes to each record's cell and, for a record with a formula, rewrites the cell's
// text with the result: a number with automatic decimals, a text as it stands, nothing for an
// empty result; an error leaves the text as it is. The full routine adds the selection masks,
// floating cells, the formula, value and calculation-error items of the cell code, the number
// formats, the error texts, the records of cells that no longer exist, and clears the change flags.
void TblWriteBackResults(const WORD* pawFirst, const WORD* pawLast, WORD wMask);
