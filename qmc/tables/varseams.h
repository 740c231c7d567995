// varseams.h: stand-in for the current table column's width that the application variables
// read.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the 16-bit width in the column record of the current table column (1/1200 inch), 0
// outside a table; answers g_wTblColumnWidth. The table engine will read its column record.
[[nodiscard]] WORD TblCurrentColumnWidth();
extern WORD g_wTblColumnWidth;
