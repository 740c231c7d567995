// ctxseams.h: the table tools' feature bar that the context menu releases, and the table position
// the browse buttons keep across a table step, until the table tools are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the table tools' feature bar to release the buttons of the tools (join, split
// row, split column) and, unless fKeep, closes the tools' tip window; records the tools word.
void TblToolsBarRelease(WORD wTools, BOOL fKeep);

// What the position stand-in answers; tests set it.
struct TBLPOSITIONSEAMS {
    BOOL fInTable;             // the insertion point lies in a table
    DWORD dwPosition;          // the table engine's position there
};
extern TBLPOSITIONSEAMS g_tblPositionSeams;

// SEAM: the table position at the insertion point, which a browse step between tables reads
// before it moves; FALSE outside a table. The table engine will read its own position record.
BOOL TblPositionQuery(DWORD* pdwPosition);
// SEAM: puts a position read by TblPositionQuery back into the table selection state after a
// successful move; records the position. The table engine will restore its selection state.
void TblPositionRestore(DWORD dwPosition);
