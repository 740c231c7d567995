// lineseams.cpp: stand-ins for the line under a point and the margin guide's page edges.
#include "format/lineseams.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "format/fmtstate.h"

// SEAM: see lineseams.h.
void FmtPageEdges(const DSPPAGE& page, LONG* plFirst, LONG* plSecond)
{
    *plFirst = page.bodyLeft;
    *plSecond = page.pageMarginLeft;
}

// SEAM: see lineseams.h.
void FmtEnterColumnAtPoint(LONG iColumn, LONG* /*px*/)
{
    EngSeamRecord("FmtEnterColumnAtPoint", iColumn);
}

// SEAM: see lineseams.h.
void FmtReestablishLine()
{
    EngSeamRecord("FmtReestablishLine");
}
