// setupseams.cpp: stand-in for the printing set-up of a loaded type-61 packet.
#include "print/setupseams.h"

#include "engine/seamlog.h"

PRNSETUPSEAMS g_prnSetupSeams{};

// SEAM: the printing subsystem reads its set-up from the packet; the stand-in answers the switch.
int PrnSetupFromPacket(PFXAREA* pArea, DWORD dwId, DWORD dwFlags)
{
    (void)pArea;
    (void)dwFlags;
    EngSeamRecord("PrnSetupFromPacket", LONG(dwId));
    return g_prnSetupSeams.nResult;
}
