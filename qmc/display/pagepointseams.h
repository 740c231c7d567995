// pagepointseams.h: stand-ins for the page display's conversion of a vertical page position and
// its move of the cursor to the text under a page point, until the page display builds them.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct DSPPAGEPOINTSEAMS {
    LONG lLayoutShift;         // DspPageLayoutY adds this to the position
    DWORD dwCharCountAt;       // DspGotoPagePoint: the character count of the text under the
                               // point (FMTSTATE::docCharCount afterwards); 0 leaves it
};
extern DSPPAGEPOINTSEAMS g_dspPagePointSeams;

// SEAM: a vertical page position (1/1200 inch) converted for the page layout: when the page
// format's layout word is 1, the position less the format's top offset, converted further when
// positive. The stand-in records its call and answers y + lLayoutShift.
[[nodiscard]] LONG DspPageLayoutY(LONG y);
// SEAM: moves the cursor to the text under the page point (x, y), then ends the edit
// (EngFinishEdit). The stand-in records its call twice (x, then y) and sets the character
// count to dwCharCountAt when that is not 0.
void DspGotoPagePoint(LONG x, LONG y);
