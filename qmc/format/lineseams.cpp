// lineseams.cpp: line measures read through the page list (stand-ins).
#include "format/lineseams.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"

// SEAM: see lineseams.h.
LONG FmtLinePageWidth(const DSPLINE& line)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->cbRecord < sizeof(DSPPAGE))
        return 0;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(pPages, line.page));
    return pPage != nullptr ? pPage->pageWidth : 0;
}

// SEAM: see lineseams.h.
LONG FmtLinePageLeft(const DSPLINE& /*line*/)
{
    return 0;
}

// SEAM: see lineseams.h.
LONG FmtLineRightEdge(const DSPLINE& line)
{
    return static_cast<LONG>(line.left) + line.width;
}

// SEAM: see lineseams.h.
void FmtPageEdges(const DSPPAGE& page, LONG* plFirst, LONG* plSecond)
{
    *plFirst = page.bodyLeft;
    *plSecond = page.pageMarginLeft;
}
