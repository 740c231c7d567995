// fmtviewseams.h: the view's service that the formatter's line record uses, until the view
// record keeps it: the screen-extent limit of the screen baseline correction.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct VWFMTSEAMS {
    LONG lScreenExtentLimit = 0x7FFF;   // the limit VwScreenExtentLimit answers
};
extern VWFMTSEAMS g_vwFmtSeams;

// SEAM: the largest correction the screen baseline takes before the screen font's excess is
// kept as overhang and underhang (a field of the view record); the stand-in answers
// g_vwFmtSeams.lScreenExtentLimit.
[[nodiscard]] LONG VwScreenExtentLimit();
