// boxpacketseams.h: the box editor's state as the assistant panel uses it: the packet of the box
// being edited and the creation state, until the box editor's state lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct GFXBOXPACKETSEAMS {
    DWORD dwPacketId;          // the edited box's packet id; 0 none
};
extern GFXBOXPACKETSEAMS g_gfxBoxPacketSeams;

// SEAM: the packet id of the box being edited, 0 when none. The box editor will keep it with the
// box it edits.
[[nodiscard]] DWORD GfxEditedBoxPacket();
// SEAM: sets the box editor's creation state (3: a page border is being made); records it.
void GfxSetBoxCreationState(int nState);
// SEAM: finishes the box being created with the result of its last step; records the result.
void GfxFinishBoxCreation(int nResult);
