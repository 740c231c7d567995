// viewmeasure.h: whether two document distances come out the same on the current view's screen.
#pragma once

#include "platform/win/wintypes.h"

// 1 when a, converted by the current view's vertical pixel conversion (fPixels set) or divided by
// the view's unit with rounding to 16 bits (fPixels clear), equals b converted by the vertical
// pixel conversion; else 0. Without a current view the two are compared as they are.
[[nodiscard]] int VwSameMeasure(WORD a, WORD b, BOOL fPixels);
