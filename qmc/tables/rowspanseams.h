// rowspanseams.h: the rows of the current table block that the displayed page holds, as the
// table indicators read them, until the page's row records are read for them.
#pragma once

#include "platform/win/wintypes.h"

// One displayed row: its number in the table (0-based) and where it lies on the page, 1/1200
// inch down from the page's top.
struct TBLROWSPAN {
    int nRow;
    LONG lTop;
    LONG lHeight;
};
inline constexpr int kTblRowSpansMax = 64;
// What the stand-in answers; tests set it.
struct TBLROWSPANS {
    int cRows;
    TBLROWSPAN rows[kTblRowSpansMax];
};
extern TBLROWSPANS g_tblRowSpans;

// SEAM: writes the displayed rows of the current table block in page order to pRows (at most
// cMax) and answers their count; the page's row records (with the rows continued from an earlier
// page) will give them. The stand-in answers g_tblRowSpans.
[[nodiscard]] int TblVisibleRowSpans(TBLROWSPAN* pRows, int cMax);
