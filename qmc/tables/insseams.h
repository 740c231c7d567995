// insseams.h: what the table layer hears of code insertion, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the table layer of a 0x02D2 code inserted in a table. Records the call.
void TblNoteCode02D2();

// The selected block of cells and the table's extent, columns and rows from 0.
struct TBLSELBLOCK {
    int iFirstColumn;
    int iLastColumn;
    int iFirstRow;
    int iLastRow;
    int iTableLastColumn;
    int iTableLastRow;
};
// What the stand-ins answer from; tests set it.
struct TBLINSSEAMS {
    BOOL fBlock;               // a cell block is selected
    TBLSELBLOCK block;
};
extern TBLINSSEAMS g_tblInsSeams;
// SEAM: the selected block of cells: TRUE with the bounds, FALSE when there is none.
[[nodiscard]] BOOL TblSelectedBlock(TBLSELBLOCK* pBlock);
// SEAM: the table layer places a sub-document anchor the formatter passes. Records the packet.
void TblPlaceAnchor(WORD wPacketId, DWORD dwAnchor);
