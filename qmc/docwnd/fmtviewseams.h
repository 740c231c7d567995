// fmtviewseams.h: the view's services that the formatter's line record uses, until the view's
// own unit work lands: rounding a vertical measure to the view's pixels and the screen-extent
// limit of the screen baseline correction.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct VWFMTSEAMS {
    LONG lPixelUnits = 1;          // document units per pixel the rounding uses
    LONG lScreenExtentLimit = 0x7FFF;   // the limit VwScreenExtentLimit answers
};
extern VWFMTSEAMS g_vwFmtSeams;

// SEAM: a vertical measure in document units rounded to the current view's pixels and back; the
// stand-in rounds to the nearest multiple of g_vwFmtSeams.lPixelUnits. The full routine uses the
// view's vertical scale.
[[nodiscard]] LONG VwRoundToPixels(LONG lDoc);
// SEAM: the largest correction the screen baseline takes before the screen font's excess is
// kept as overhang and underhang (a field of the view record); the stand-in answers
// g_vwFmtSeams.lScreenExtentLimit.
[[nodiscard]] LONG VwScreenExtentLimit();
