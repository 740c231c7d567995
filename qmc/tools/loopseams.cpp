// loopseams.cpp: recording stand-ins for the proofing steps.
#include "tools/loopseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the proofing options will take effect.
void PrfApplyPendingOptions()
{
    EngSeamRecord("PrfApplyPendingOptions");
}

// SEAM: records the call; the paragraph's words will be checked.
void PrfUpdateCurrentParagraph()
{
    EngSeamRecord("PrfUpdateCurrentParagraph");
}
