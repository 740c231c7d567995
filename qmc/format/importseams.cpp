// importseams.cpp: stand-in for the formatter's acceptance test of an imported text packet.
#include "format/importseams.h"

#include "engine/seamlog.h"

FMTIMPORTSEAMS g_fmtImportSeams{};

// SEAM: the formatter checks the packet's text; the stand-in answers the switch.
int FmtAcceptImportedPacket(DWORD dwId)
{
    EngSeamRecord("FmtAcceptImportedPacket", LONG(dwId));
    return g_fmtImportSeams.fRefuse ? 1 : 0;
}
