// textpacketseams.cpp: the stand-in reader of short text packets (see textpacketseams.h).
#include "boxes/textpacketseams.h"

#include "engine/seamlog.h"

#include <algorithm>

BOXTEXTPACKETSEAMS g_boxTextPacketSeams{};

// SEAM: see textpacketseams.h.
UINT BoxReadShortTextPacket(WORD wPacket, BYTE* pOut, UINT cbOut)
{
    EngSeamRecord("BoxReadShortTextPacket", wPacket);
    const auto it = g_boxTextPacketSeams.packets.find(wPacket);
    if (it == g_boxTextPacketSeams.packets.end())
        return 0;
    const UINT cb = std::min({UINT(it->second.size()), kBoxShortTextMax, cbOut});
    std::copy_n(it->second.begin(), cb, pOut);
    return cb;
}
