// pagepointseams.h: the stand-in for the page display's conversion of a vertical page position,
// until the page display builds it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers from; tests set it.
struct DSPPAGEPOINTSEAMS {
    LONG lLayoutShift;         // DspPageLayoutY adds this to the position
};
extern DSPPAGEPOINTSEAMS g_dspPagePointSeams;

// SEAM: a vertical page position (1/1200 inch) converted for the page layout: when the page
// format's layout word is 1, the position less the format's top offset, converted further when
// positive. The stand-in records its call and answers y + lLayoutShift.
[[nodiscard]] LONG DspPageLayoutY(LONG y);
