// seams_d52.h: stand-ins of engine services that the display's typing-page snapshot calls.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// SEAM: the page's vertical centring offset in page view; answers 0 and records its call. The
// page view's centring will add half the free space of a page flagged centred.
[[nodiscard]] LONG FmtCenterOffset(const DSPPAGE& page);
