// settingseams.h: the font library's relative size percentages, as the print size ratios set them,
// until the font library keeps them.
#pragma once

#include "platform/win/wintypes.h"

// The percentages last set; tests read them.
extern WORD g_awPftRelSizes[6];
// SEAM: sets the font library's relative size percentages (extra large, very large, large,
// small, fine, super/subscript); keeps them and records the extra-large one.
void pftSetRelSizePercentages(WORD wExtraLarge, WORD wVeryLarge, WORD wLarge, WORD wSmall, WORD wFine,
                              WORD wSuperSub);
