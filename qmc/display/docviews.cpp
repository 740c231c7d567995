// docviews.cpp: the page display's records of a released document.
#include "display/docviews.h"

#include "engine/seamlog.h"

// SEAM: records the call with the number; the page display will free its off-screen context
// and view record when they were made for that document.
void DspReleaseDocumentViews(BYTE bNumber)
{
    EngSeamRecord("DspReleaseDocumentViews", bNumber);
}

DSPDRAGSTATE g_dspDrag{};
