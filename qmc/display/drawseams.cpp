// drawseams.cpp: stand-ins of display routines the page drawer calls.
#include "display/drawseams.h"

#include "engine/seamlog.h"

// SEAM: see drawseams.h.
void DspToggleCaret()
{
    EngSeamRecord("DspToggleCaret");
}
