// linkseams.h: the merge layer's notice of a removed prefix packet, until the merge work lands.
#pragma once

#include "platform/win/wintypes.h"

// A prefix packet of a document is being removed: the merge links that name it are dropped.
void MrgNotePacketRemoved(DWORD dwPacket);
