// lockseams.cpp: the stand-in of the document model's locked-packet test (see lockseams.h).
#include "sgml/lockseams.h"

WORD g_sgmLockedPacket = 0;

// SEAM: see lockseams.h.
BOOL SgmPacketLocked(WORD wPacket)
{
    return wPacket != 0 && wPacket == g_sgmLockedPacket ? TRUE : FALSE;
}
