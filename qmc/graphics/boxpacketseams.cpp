// boxpacketseams.cpp: the stand-in of the edited box's packet id.
#include "graphics/boxpacketseams.h"

GFXBOXPACKETSEAMS g_gfxBoxPacketSeams;

// SEAM: see boxpacketseams.h.
DWORD GfxEditedBoxPacket() { return g_gfxBoxPacketSeams.dwPacketId; }
