// exitseams.h: stand-in for the table layer's check before a sub-document is left from inside a
// table, until the table layer builds it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct TBLEXITSEAMS {
    int iExitCheck;            // TblSubstructureExitCheck's answer
    int iSubDocExit;           // TblSubDocExit's answer
};
extern TBLEXITSEAMS g_tblExitSeams;

// SEAM: the table layer's exit check before the sub-document state is left inside a table: 0
// when it may be left, else the error. The full routine finishes the table's open cell edit.
// Records its call and answers g_tblExitSeams.iExitCheck.
[[nodiscard]] int TblSubstructureExitCheck();
// SEAM: the table layer's exit from a table's text sub-document (kinds 10 and 11): 0, or the
// error of the step that failed. The full routine writes the cell's text and size back into the
// table. Records its call with the kind and answers g_tblExitSeams.iSubDocExit.
[[nodiscard]] int TblSubDocExit(WORD wKind);
