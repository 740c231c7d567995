// rowheightseams.cpp: the stand-in of the least row height (see rowheightseams.h).
#include "format/rowheightseams.h"

FMTROWHEIGHTSEAM g_fmtRowHeightSeam{};

// SEAM: see rowheightseams.h.
LONG FmtMinRowHeight()
{
    return g_fmtRowHeightSeam.lMinimum;
}
