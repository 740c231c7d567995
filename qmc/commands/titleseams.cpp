// titleseams.cpp: stand-ins for the window title's mode suffix; each records its call.
#include "commands/titleseams.h"

#include "engine/seamlog.h"

// SEAM: see titleseams.h.
int CmdSetTitleSuffix(UINT uString, BOOL /*fSet*/)
{
    EngSeamRecord("CmdSetTitleSuffix", LONG(uString));
    return 1;
}

// SEAM: see titleseams.h.
void EdtTitleUpdateMode(UINT uString, BOOL /*fApply*/)
{
    EngSeamRecord("EdtTitleUpdateMode", LONG(uString));
}
