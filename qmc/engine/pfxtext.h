// pfxtext.h: text held in prefix packets: small packets read whole.
#pragma once

#include "platform/win/wintypes.h"

// The largest packet PfxReadSmallPacket reads.
inline constexpr LONG kPfxSmallPacketMax = 65535;

// A new engine-heap block holding the whole packet dwId of the bound area (PfxBoundArea), its
// size in *plSize; the caller frees it with EngHeapFree. Null for id 0, with no area bound, for
// a packet of no size or of more than kPfxSmallPacketMax bytes (never read), or when the block
// cannot be had or the read falls short. *plSize is 0 whenever the answer is null.
[[nodiscard]] BYTE* PfxReadSmallPacket(DWORD dwId, LONG* plSize);
