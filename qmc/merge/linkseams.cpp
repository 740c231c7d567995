// linkseams.cpp: the merge layer's packet notice.
#include "merge/linkseams.h"

#include "engine/seamlog.h"

// SEAM: records the packet; the merge layer will drop the links that name it.
void MrgNotePacketRemoved(DWORD dwPacket)
{
    EngSeamRecord("MrgNotePacketRemoved", static_cast<LONG>(dwPacket));
}
