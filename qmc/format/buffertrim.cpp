// buffertrim.cpp: the shared buffer's trim.
#include "format/buffertrim.h"

#include "engine/sharedbuf.h"

void FmtTrimBuffer(BYTE* pEnd)
{
    ENGSHAREDBUFFER& buf = g_engSharedBuffer;
    // Clamped before the comparison below, so a trim cannot set the fill end before the start.
    if (pEnd < buf.pStart)
        pEnd = buf.pStart;
    if (buf.pFillEnd > pEnd)
        buf.pFillEnd = pEnd;
}
