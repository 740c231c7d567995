// namepacketseams.cpp: stand-ins for the object layer's object-name and link-name packets.
#include "objects/namepacketseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

// SEAM: see namepacketseams.h.
DWORD ObjStoreObjectNamePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, const void* /*pObject*/)
{
    EngSeamRecord("ObjStoreObjectNamePacket", bType);
    return pArea != nullptr ? newPrefix(pArea, bType, bFlags, 0) : 0;
}

// SEAM: see namepacketseams.h.
DWORD ObjStoreLinkNamePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, const void* /*pLink*/)
{
    EngSeamRecord("ObjStoreLinkNamePacket", bType);
    return pArea != nullptr ? newPrefix(pArea, bType, bFlags, 0) : 0;
}
