// hyplinkseams.cpp: the stand-in text services of button boxes.
#include "boxes/hyplinkseams.h"

#include "engine/seamlog.h"

BOXHYPSEAMS g_boxHypSeams;

// SEAM: see hyplinkseams.h.
WORD BoxHypTextPacket()
{
    return g_boxHypSeams.wTextPacket;
}

// SEAM: see hyplinkseams.h.
void BoxHypInsertTextStream(WORD wPacket)
{
    EngSeamRecord("BoxHypInsertTextStream", wPacket);
}
