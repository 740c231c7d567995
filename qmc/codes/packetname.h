// packetname.h: the name a prefix packet stores from byte 4, copied out for a query.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr LONG kStyPacketNameRead = 48;    // bytes of the packet read
inline constexpr LONG kStyPacketNameAt = 4;       // the name's first byte
inline constexpr SIZE_T kStyPacketNameBlock = 53; // the copy's block

// Reads up to 48 bytes of packet wId of the bound area and answers a copy of its name (the
// 16-bit text from byte 4, cut at the bytes read and always terminated) in a 53-byte block of
// the engine heap that the caller frees; *pfFound is TRUE then. Null (and *pfFound FALSE) for
// id 0, fewer than 7 bytes read, an empty name or a block that cannot be had.
[[nodiscard]] WCHAR16* EngPacketNameCopy(WORD wId, BOOL* pfFound);
