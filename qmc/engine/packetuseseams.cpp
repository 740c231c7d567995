// packetuseseams.cpp: stand-in for the packet-use registry.
#include "engine/packetuseseams.h"

#include "engine/seamlog.h"

// SEAM: see packetuseseams.h.
void EngRegisterPacketUse(WORD wPacket, DWORD /*dwOffset*/)
{
    EngSeamRecord("EngRegisterPacketUse", wPacket);
}
