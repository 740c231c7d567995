// pfxtext.cpp: text held in prefix packets.
#include "engine/pfxtext.h"

#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

BYTE* PfxReadSmallPacket(DWORD dwId, LONG* plSize)
{
    *plSize = 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || (dwId & kPfxMaxId) == kPfxNoId)
        return nullptr;
    // The size is checked before anything is allocated: a damaged size never reaches the heap.
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize <= 0 || lSize > kPfxSmallPacketMax)
        return nullptr;
    LONG lRead = 0;
    BYTE* p = PfxReadWholePacket(pArea, dwId, &lRead);
    if (p == nullptr)
        return nullptr;
    *plSize = lRead;
    return p;
}
