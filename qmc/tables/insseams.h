// insseams.h: what the table layer hears of code insertion, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the table layer of a 0x02D2 code inserted in a table. Records the call.
void TblNoteCode02D2();

// SEAM: the table layer places a sub-document anchor the formatter passes. Records the packet.
void TblPlaceAnchor(WORD wPacketId, DWORD dwAnchor);
