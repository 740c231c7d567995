// delseams.h: what the table layer does while text is deleted, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: drops the reference of a cell that a range deletion emptied.
void TblDropCellReference(WORD wTable, WORD wColumn, WORD wRow, WORD wCell);
// SEAM: moves a range deletion on to the next cell of its table block.
void TblSkipToNextCell();
// SEAM: releases the table of the id (a 0x44D4 or 0x2AD4 code goes).
void TblReleaseTable(WORD wTableId);
// SEAM: releases a cell reference of a 0x2AD4 code that goes.
void TblReleaseCellReference(WORD wCellRef);
