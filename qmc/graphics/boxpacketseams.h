// boxpacketseams.h: the prefix packet of the box being edited, as the assistant panel reads the
// box's name text from it, until the box editor's state lands.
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
