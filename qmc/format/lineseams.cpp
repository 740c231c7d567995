// lineseams.cpp: line measures read through the page list (stand-ins).
#include "format/lineseams.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "format/fmtstate.h"

// SEAM: see lineseams.h.
LONG FmtLinePageWidth(const DSPLINE& line)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->cbRecord < sizeof(DSPPAGE))
        return 0;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(pPages, line.page));
    return pPage != nullptr ? pPage->pageWidth : 0;
}

LONG FmtLinePageLeft(const DSPLINE& line)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->cbRecord < sizeof(DSPPAGE))
        return 0;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(pPages, line.page));
    return pPage != nullptr ? pPage->leftOffset : 0;
}

// SEAM: see lineseams.h.
LONG FmtLineRecordRightEdge(const DSPLINE& line)
{
    return static_cast<LONG>(line.left) + line.width;
}

// SEAM: see lineseams.h.
void FmtPageEdges(const DSPPAGE& page, LONG* plFirst, LONG* plSecond)
{
    *plFirst = page.bodyLeft;
    *plSecond = page.pageMarginLeft;
}

// SEAM: see lineseams.h.
BOOL FmtLineAtPoint(LONG x, LONG /*y*/, DWORD* piLine, LONG* piColumn)
{
    EngSeamRecord("FmtLineAtPoint", x);
    *piLine = g_fmt.iPointLine;
    *piColumn = g_fmt.iPointColumn;
    return g_fmt.iPointLine != 0xFFFFFFFF ? TRUE : FALSE;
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
