// settingseams.cpp: stand-ins for the proofing bridge's as-you-go switch-off and option query.
#include "tools/settingseams.h"

#include "engine/seamlog.h"
#include "tools/asyougo.h"

BYTE g_prfAsYouGoOptions;

// SEAM: the bridge will stop the proofing kinds; this clears the feature bits and records them.
void PrfAsYouGoModesOff(BYTE bModes)
{
    EngSeamRecord("PrfAsYouGoModesOff", bModes);
    g_prfAsYouGo.bWordEnd = BYTE(g_prfAsYouGo.bWordEnd & ~bModes);
}

// SEAM: the bridge will answer its own options; this answers the test's byte.
BYTE PrfAsYouGoOptions(BYTE bMask)
{
    EngSeamRecord("PrfAsYouGoOptions", bMask);
    return BYTE(g_prfAsYouGoOptions & bMask);
}
