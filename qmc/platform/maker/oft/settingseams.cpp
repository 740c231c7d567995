// settingseams.cpp: stand-in for the font library's relative size percentages.
#include "platform/maker/oft/settingseams.h"

#include "platform/seamhook.h"

WORD g_awPftRelSizes[6];

// SEAM: the font library will size its attribute fonts from them; this keeps them.
void pftSetRelSizePercentages(WORD wExtraLarge, WORD wVeryLarge, WORD wLarge, WORD wSmall, WORD wFine,
                              WORD wSuperSub)
{
    EngSeamRecord("pftSetRelSizePercentages", wExtraLarge);
    const WORD aw[6] = {wExtraLarge, wVeryLarge, wLarge, wSmall, wFine, wSuperSub};
    for (int i = 0; i < 6; ++i)
        g_awPftRelSizes[i] = aw[i];
}
