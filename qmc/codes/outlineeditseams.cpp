// outlineeditseams.cpp: stand-in for StyReopenStyle.
#include "codes/outlineeditseams.h"

#include "engine/seamlog.h"

// SEAM: see outlineeditseams.h.
void StyReopenStyle(WORD wPacket)
{
    EngSeamRecord("StyReopenStyle", wPacket);
}
