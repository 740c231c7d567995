// lockseams.h: the document model's test of packets that a locked structure uses.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: whether the document element tree holds packet wPacket in a locked structure. The
// document model will answer from its element records; the stand-in answers FALSE (not
// locked) unless a test names the packet in g_sgmLockedPacket.
[[nodiscard]] BOOL SgmPacketLocked(WORD wPacket);
extern WORD g_sgmLockedPacket;
