// rowheightseams.h: the least height a table row may be given, as the ruler's row drags ask for
// it, until the formatter keeps the rows' fixed heights and line heights for it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct FMTROWHEIGHTSEAM {
    LONG lMinimum;          // 1/1200 inch
};
extern FMTROWHEIGHTSEAM g_fmtRowHeightSeam;

// SEAM: the least height of the current table row, 1/1200 inch: the row's fixed height when one
// is set, else the larger of its line height plus leading and the default row height. The
// stand-in answers g_fmtRowHeightSeam.lMinimum.
[[nodiscard]] LONG FmtMinRowHeight();
