// namedsearch.h: the search of a prefix area for a named packet of the box, line, border and
// table style families by its counted name.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct PFXAREA;

// The longest name such a packet holds: 40 bytes.
inline constexpr SHORT kRefNamedPacketNameMax = 40;

// The lowest id of a packet of type bType in pArea whose stored name equals the counted name:
// nLength below 1 names a predefined style by that number, matched by the packet's stored length
// alone; otherwise nLength bytes of pwzName (ended early by a 0) against the stored name,
// letter case ignored. The packet keeps a list of n child ids at 0, its signed name length at
// 2n + 8 and the name from 2n + 10; a packet whose length is odd, beyond 40 bytes or past its
// end names nothing. 0 when none matches or pArea is null.
[[nodiscard]] WORD RefFindNamedPacket(PFXAREA* pArea, SHORT nLength, LPCWSTR16 pwzName, BYTE bType);

// The counted name packet dwId of pArea stores in that layout: *pnLength its signed length (below
// 1 a predefined style's number, then no text), pwzName (room for 21 characters) its text,
// terminated. FALSE when the packet is too short, or its name is odd, beyond 40 bytes or runs
// past its end.
BOOL RefReadStoredName(PFXAREA* pArea, DWORD dwId, SHORT* pnLength, WCHAR16* pwzName);
