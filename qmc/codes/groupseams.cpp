// groupseams.cpp: stand-ins for the style tree's part in the group-code rows (see groupseams.h).
#include "codes/groupseams.h"

#include "engine/seamlog.h"

void StyTreeSetCurrent(WORD wId, WORD /*wCode*/)
{
    EngSeamRecord("StyTreeSetCurrent", wId);
}

WORD StyTreeStepBack(WORD wId)
{
    EngSeamRecord("StyTreeStepBack", wId);
    return 0;
}

int StyTreeQueryPacket(WORD wId)
{
    EngSeamRecord("StyTreeQueryPacket", wId);
    return 0;
}
