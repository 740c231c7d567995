// selectseams.cpp: stand-in for the automatic selection tests.
#include "commands/selectseams.h"

#include "engine/seamlog.h"

CMDSELECTSEAMS g_cmdSelectSeams;

// SEAM: see selectseams.h.
int EdtWordBeforeSelectable()
{
    EngSeamRecord("EdtWordBeforeSelectable");
    return g_cmdSelectSeams.fWordSelectable;
}
