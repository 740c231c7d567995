// importseams.h: the reference tools' part in a packet import (the acceptance test of a copied
// type-9 packet and the lookup of an equal type-15 packet), until the reference tools land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct REFIMPORTSEAMS {
    BOOL fRefuse;              // RefAcceptImportedPacket refuses every packet
};
extern REFIMPORTSEAMS g_refImportSeams;

// SEAM: the reference tools' check of an imported type-9 packet dwId (bByte2: byte 2 of its
// data): non-zero when it must be refused. Answers fRefuse; records its call.
[[nodiscard]] int RefAcceptImportedPacket(DWORD dwId, BYTE bByte2);
// SEAM: the document packet (of the bound area) that an imported type-15 packet's data stands
// for, 0 when none. The reference tools will match the reference's meaning; the stand-in finds
// the first type-15 packet with the same bytes. Records its call.
[[nodiscard]] WORD RefFindEqualPacket(const BYTE* pData, LONG cb);
