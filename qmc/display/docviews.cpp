// docviews.cpp: the page display's records of a released document.
#include "display/docviews.h"

#include "display/driver/picturecache.h"
#include "display/screen/pagepicture.h"

void DspReleaseDocumentViews(BYTE bNumber)
{
    // The page picture and the box picture are matched to a page by their document's number,
    // which the next document made may be given: kept, they would be taken for its pages.
    if (g_pDspPagePicture != nullptr && g_pDspPagePicture->document == bNumber)
        DspReleaseOffscreenDC();
    if (g_dspPictures.box.made != 0 && g_dspPictures.box.document == bNumber)
        g_dspPictures.box = DSPBOXPICTURE{};
}

DSPDRAGSTATE g_dspDrag{};
