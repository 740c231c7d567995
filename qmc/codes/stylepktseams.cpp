// stylepktseams.cpp: the style packets' writer (stand-in).
#include "codes/stylepktseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

// SEAM: see stylepktseams.h.
void StyWriteStylePackets(PFXAREA* /*pArea*/)
{
    EngSeamRecord("StyWriteStylePackets");
}

// SEAM: see stylepktseams.h.
void StySwapDefinitionPackets(PFXAREA* pArea, WORD wFirst, WORD wSecond)
{
    EngSeamRecord("StySwapDefinitionPackets", wFirst);
    if (pArea != nullptr)
        (void)swapPrefixes(pArea, wFirst, wSecond);
}
