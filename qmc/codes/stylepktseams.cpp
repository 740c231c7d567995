// stylepktseams.cpp: the style packets' writer (stand-in).
#include "codes/stylepktseams.h"

#include "engine/seamlog.h"

// SEAM: see stylepktseams.h.
void StyWriteStylePackets(PFXAREA* /*pArea*/)
{
    EngSeamRecord("StyWriteStylePackets");
}
