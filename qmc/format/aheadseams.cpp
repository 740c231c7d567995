// aheadseams.cpp: stand-in for the formatter's lay-out-ahead service (see aheadseams.h).
#include "format/aheadseams.h"

#include "engine/seamlog.h"

// SEAM: see aheadseams.h.
void FmtLayOutAhead(LONG yBottom)
{
    EngSeamRecord("FmtLayOutAhead", yBottom);
}
