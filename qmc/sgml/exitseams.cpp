// exitseams.cpp: stand-in for the SGML model's element exit.
#include "sgml/exitseams.h"

#include "engine/seamlog.h"

SGMEXITSEAMS g_sgmExitSeams;

// SEAM: see exitseams.h.
int SgmLeaveElement()
{
    EngSeamRecord("SgmLeaveElement");
    return g_sgmExitSeams.iLeaveElement;
}
