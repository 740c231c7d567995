// pageseams.cpp: the formatter's placement of page areas (stand-in) and a page's vertical
// centring.
#include "format/pageseams.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"

#include "engine/enghooks.h"
#include "engine/seamlog.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/pagelist.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

// SEAM: see pageseams.h.
LONG FmtPlacePageArea(FMTPAGEREC* /*pPage*/, int iArea)
{
    EngSeamRecord("FmtPlacePageArea", iArea);
    if (iArea < 0 || iArea >= kFmtPageAreas)
        return 0;
    return g_fmt.alAreaHeight[iArea];
}

LONG FmtPageTextDepth(const DSPPAGE& page)
{
    // The lists the page was read from: the display's while it draws or hit-tests, else the
    // current document's.
    DAMLIST* pLines = EngCurrentLists() != nullptr ? &EngCurrentLists()->list[kDspListLines] : &g_eng.doc.aLists[kDspListLines];
    if (pLines->cbRecord < sizeof(DSPLINE))
        return 0;
    LONG lBottom = page.bodyOffset;
    for (DWORD i = 0; i < page.lineCount; ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, page.firstLine + i));
        if (pLine == nullptr)
            break;
        lBottom = std::max<LONG>(lBottom, LONG(pLine->topPage) + pLine->heightPage);
    }
    return lBottom - LONG(page.bodyOffset);
}

LONG FmtCenterOffset(const DSPPAGE& page)
{
    if ((page.pageFlags2 & kDp2Centred) == 0)
        return 0;
    // Half the body's room that the text leaves free moves the text down to the body's middle;
    // a text that fills the body or runs past it stays at the top.
    const LONG lRoom = LONG(page.bodyBottom) - LONG(page.bodyOffset);
    return std::max<LONG>(0, (lRoom - FmtPageTextDepth(page)) / 2);
}

void FmtPageCentring(DSPPAGE* pPage)
{
    if (pPage == nullptr)
        return;
    const FMTSETTINGS& st = g_fmt.settings;
    const bool bCentred = st.bCenterCurrentPage != 0 || st.bCenterPages != 0;
    pPage->pageFlags2 = BYTE(bCentred ? pPage->pageFlags2 | kDp2Centred : pPage->pageFlags2 & ~kDp2Centred);
}
