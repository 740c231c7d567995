// rowspanseams.cpp: the stand-in of the displayed table rows (see rowspanseams.h).
#include "tables/rowspanseams.h"

#include <algorithm>

TBLROWSPANS g_tblRowSpans{};

// SEAM: see rowspanseams.h.
int TblVisibleRowSpans(TBLROWSPAN* pRows, int cMax)
{
    const int c = std::clamp(g_tblRowSpans.cRows, 0, std::min(cMax, kTblRowSpansMax));
    std::copy_n(g_tblRowSpans.rows, c, pRows);
    return c;
}
