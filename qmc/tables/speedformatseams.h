// speedformatseams.h: the table-style state that SpeedFormat applies, until the table styles
// are built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct TBLSTYLESEAMS {
    LONG lCurrentStyle;        // the current table style's number
};
extern TBLSTYLESEAMS g_tblStyleSeams;

// SEAM: refreshes the table-style state from the table at the insertion point; the tables will
// read the table's style and the styles list. The stand-in records the call.
void TblRefreshStyleState();
// SEAM: the current table style's number (after TblRefreshStyleState); the stand-in answers
// g_tblStyleSeams.lCurrentStyle.
[[nodiscard]] LONG TblCurrentTableStyle();
