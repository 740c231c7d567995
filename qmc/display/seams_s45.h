// seams_s45.h: what the text range inversion asks of the display lists' page records until their
// walkers land.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// What the stand-in answers; tests set it.
struct DSPS45SEAMS {
    LONG lPageCentre;          // the centring offset of every page in page view
};
extern DSPS45SEAMS g_dspS45Seams;
// SEAM: the page's centring offset in page view (document units); answers g_dspS45Seams and
// records the call with the page's first line. The display lists' work will centre a page
// narrower than the view.
[[nodiscard]] LONG DspPageCentreOffset(const DSPPAGE& page);
