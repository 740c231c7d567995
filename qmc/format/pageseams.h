// pageseams.h: the formatter's placement of a page's areas, until the formatter's page layout
// is built.
#pragma once

#include "platform/win/wintypes.h"

struct FMTPAGEREC;

// SEAM: places area iArea (kFmtArea*) of the page for its settings and answers its height
// (1/1200 inch). The stand-in records the area and answers g_fmt.alAreaHeight[iArea].
LONG FmtPlacePageArea(FMTPAGEREC* pPage, int iArea);
