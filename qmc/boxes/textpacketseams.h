// textpacketseams.h: the box engine's reader of short text packets as the formatter's
// page-number converter calls it, until the box engine's packet readers land.
#pragma once

#include "platform/win/wintypes.h"

#include <map>
#include <vector>

// Longest short text packet the reader hands out.
inline constexpr UINT kBoxShortTextMax = 100;

// What the stand-in answers from: the bytes of each packet id; tests set them.
struct BOXTEXTPACKETSEAMS {
    std::map<WORD, std::vector<BYTE>> packets;
};
extern BOXTEXTPACKETSEAMS g_boxTextPacketSeams;

// SEAM: reads at most kBoxShortTextMax bytes (and at most cbOut) of the short 16-bit text packet
// wPacket into pOut; answers the bytes read, 0 for a packet that is not there. The box engine
// will read the packet from the prefix. Records the packet id.
UINT BoxReadShortTextPacket(WORD wPacket, BYTE* pOut, UINT cbOut);
