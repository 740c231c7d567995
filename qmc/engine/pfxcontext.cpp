// pfxcontext.cpp: binding the packet-cache readers to an area through the current prefix
// context.
#include "engine/pfxcontext.h"

#include "engine/engstate.h"

void PfxBindCacheReaders(PFXAREA* pArea)
{
    g_eng.pfx.context.pArea = pArea;
}

PFXAREA* PfxBoundArea()
{
    return g_eng.pfx.context.pArea;
}
