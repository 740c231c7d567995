// stylecodeseams.cpp: stand-ins for the engine's style-code routines (see stylecodeseams.h).
#include "engine/stylecodeseams.h"

#include "engine/seamlog.h"

ENGSTYLECODESEAMS g_engStyleCode{};

// SEAM: see stylecodeseams.h.
int EngStyleCodeCheck()
{
    EngSeamRecord("EngStyleCodeCheck");
    return g_engStyleCode.iCheck;
}

// SEAM: see stylecodeseams.h.
int EngStyleCodeRepair()
{
    EngSeamRecord("EngStyleCodeRepair");
    return g_engStyleCode.iRepair;
}

// SEAM: see stylecodeseams.h.
void EngStylePacketUse(WORD wPacket)
{
    EngSeamRecord("EngStylePacketUse", wPacket);
}

// SEAM: see stylecodeseams.h.
int EngStyleCodeUpdate()
{
    EngSeamRecord("EngStyleCodeUpdate");
    return g_engStyleCode.iUpdate;
}
