// pageseams.cpp: the formatter's placement of page areas (stand-in).
#include "format/pageseams.h"

#include "display/lines/dsppage.h"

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

FMTPAGESEAMS g_fmtPageSeams{};

// SEAM: see pageseams.h.
LONG FmtCenterOffset(const DSPPAGE& page)
{
    EngSeamRecord("FmtCenterOffset(page)", static_cast<LONG>(page.firstLine));
    return g_fmtPageSeams.lPageCentre;
}
