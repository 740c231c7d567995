// cursorcellseams.h: the table layer's answer about a table selection's attributes, which the
// selection queries read, until the table layer walks the selected cells.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct TBLCURSORCELLSEAMS {
    DWORD dwSelectionAttrs;    // TblSelectionAttrs's answer
};
extern TBLCURSORCELLSEAMS g_tblCursorCellSeams;

// SEAM: the attribute bits of a table selection: the union of the attributes in effect in the
// selected cells. The table layer will walk the selected cells; the stand-in answers
// g_tblCursorCellSeams.dwSelectionAttrs and records its call.
[[nodiscard]] DWORD TblSelectionAttrs();
