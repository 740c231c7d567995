// packet58seams.cpp: the type-58 packet's writer (stand-in).
#include "files/packet58seams.h"

#include "engine/seamlog.h"

// SEAM: see packet58seams.h.
void FilWriteDocPacket58(PFXAREA* /*pArea*/)
{
    EngSeamRecord("FilWriteDocPacket58");
}
