// pageseams.h: the formatter's placement of a page's areas, until the formatter's page layout
// is built, and a page's vertical centring.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;
struct FMTPAGEREC;

// SEAM: places area iArea (kFmtArea*) of the page for its settings and answers its height
// (1/1200 inch). The stand-in records the area and answers g_fmt.alAreaHeight[iArea].
LONG FmtPlacePageArea(FMTPAGEREC* pPage, int iArea);
// How deep the page's text reaches below the body's top (document units): the lowest bottom
// (topPage + heightPage) of the page's lines in the line list of the display's lists
// (EngCurrentLists(), else the current document's), less
// bodyOffset; 0 for a page without lines or when the list cannot be read.
[[nodiscard]] LONG FmtPageTextDepth(const DSPPAGE& page);
// The page's vertical centring offset in page view (document units): for a page flagged centred
// (kDp2Centred) half of the body's height (bodyBottom - bodyOffset) that its text
// (FmtPageTextDepth) leaves free, never below 0; 0 for any other page.
[[nodiscard]] LONG FmtCenterOffset(const DSPPAGE& page);
// Flags the page centred (kDp2Centred) when the centring of the current page or of every page
// (bCenterCurrentPage, bCenterPages of the settings in force) is on, else clears the flag;
// nothing for a null page.
void FmtPageCentring(DSPPAGE* pPage);
