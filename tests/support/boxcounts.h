// boxcounts.h: the box count of a document whose boxes are not laid out, for the tests of the
// commands that step through boxes or check how many there are. The box queries count a
// document's boxes from the uses of its box style packets (each box code holds one use beside
// the style list's own), so one style packet used n + 1 times is a document of n boxes.
#pragma once

#include "boxes/families/families.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

// Gives the current document's area n boxes: the style packet dwPacket (a new one when 0) gets
// n + 1 uses. Answers the packet's id, 0 when there is no area or it cannot be made.
inline DWORD TestBoxesInDocument(LONG n, DWORD dwPacket = 0)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    if (dwPacket == 0)
        dwPacket = newPrefix(pArea, kBoxAttrPacketType, 8, 4);
    if (dwPacket != 0)
        (void)setPrefixCount(pArea, dwPacket, n + 1);
    return dwPacket;
}
