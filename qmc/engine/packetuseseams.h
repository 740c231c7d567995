// packetuseseams.h: stand-in for the registration of a packet's use at a text offset, which the
// formatter's delay codes make, until the packet-use registry is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: registers that the code at text offset dwOffset uses packet wPacket; the full routine
// keeps the registry of packet uses by text position. Records the packet.
void EngRegisterPacketUse(WORD wPacket, DWORD dwOffset);
