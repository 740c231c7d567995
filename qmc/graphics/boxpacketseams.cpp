// boxpacketseams.cpp: the stand-in of the edited box's packet id.
#include "graphics/boxpacketseams.h"

#include "engine/seamlog.h"

GFXBOXPACKETSEAMS g_gfxBoxPacketSeams;

// SEAM: see boxpacketseams.h.
DWORD GfxEditedBoxPacket() { return g_gfxBoxPacketSeams.dwPacketId; }
void GfxSetBoxCreationState(int nState) { EngSeamRecord("GfxSetBoxCreationState", nState); }
void GfxFinishBoxCreation(int nResult) { EngSeamRecord("GfxFinishBoxCreation", nResult); }
