// setupseams.cpp: stand-in for the merge record set-up of a loaded merge packet.
#include "merge/setupseams.h"

#include "engine/seamlog.h"

MRGSETUPSEAMS g_mrgSetupSeams{};

// SEAM: the merge subsystem reads the packet into its record; the stand-in answers the switch.
int MrgSetupFromPacket(PFXAREA* pArea, DWORD dwId)
{
    (void)pArea;
    EngSeamRecord("MrgSetupFromPacket", LONG(dwId));
    return g_mrgSetupSeams.nResult;
}
