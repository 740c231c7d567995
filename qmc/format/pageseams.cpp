// pageseams.cpp: the formatter's placement of page areas (stand-in).
#include "format/pageseams.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"
#include "format/pagelist.h"

// SEAM: see pageseams.h.
LONG FmtPlacePageArea(FMTPAGEREC* /*pPage*/, int iArea)
{
    EngSeamRecord("FmtPlacePageArea", iArea);
    if (iArea < 0 || iArea >= kFmtPageAreas)
        return 0;
    return g_fmt.alAreaHeight[iArea];
}
