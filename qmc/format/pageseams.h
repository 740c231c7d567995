// pageseams.h: the formatter's placement of a page's areas, until the formatter's page layout
// is built.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;
struct FMTPAGEREC;

// What the page stand-ins answer; tests set it.
struct FMTPAGESEAMS {
    LONG lPageCentre;   // the vertical centring offset of every page in page view
};
extern FMTPAGESEAMS g_fmtPageSeams;

// SEAM: places area iArea (kFmtArea*) of the page for its settings and answers its height
// (1/1200 inch). The stand-in records the area and answers g_fmt.alAreaHeight[iArea].
LONG FmtPlacePageArea(FMTPAGEREC* pPage, int iArea);
// SEAM: the page's vertical centring offset in page view (document units); answers
// g_fmtPageSeams.lPageCentre and records its call with the page's first line. The page view's
// centring will add half the free space of a page flagged centred.
[[nodiscard]] LONG FmtCenterOffset(const DSPPAGE& page);
