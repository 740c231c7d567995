// delseams.h: what the table layer does while text is deleted, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set them.
struct TBLDELSEAMS {
    int iKindsDisjointAnswer = 1;  // EngBreakKindsDisjoint: 0 when the kinds meet the mask
};
extern TBLDELSEAMS g_tblDelSeams;

// SEAM: 0 when the break kinds of the code in the second break table meet bMask2 (or the first
// table's meet bMask1), 1 otherwise.
[[nodiscard]] int EngBreakKindsDisjoint(WORD wCode, BYTE bMask1, BYTE bMask2);
// SEAM: makes sure the table packet of the table at the cursor exists.
void TblEnsureTablePacket();
// SEAM: drops the reference of a cell that a range deletion emptied.
void TblDropCellReference(WORD wTable, WORD wColumn, WORD wRow, WORD wCell);
// SEAM: moves a range deletion on to the next cell of its table block.
void TblSkipToNextCell();
// SEAM: the table layer's part in emptying the current cell.
void TblClearCell();
// SEAM: releases the table of the id (a 0x44D4 or 0x2AD4 code goes).
void TblReleaseTable(WORD wTableId);
// SEAM: releases a cell reference of a 0x2AD4 code that goes.
void TblReleaseCellReference(WORD wCellRef);
