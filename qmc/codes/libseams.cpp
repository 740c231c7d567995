// libseams.cpp: stand-ins of the style library and the deletion of named packets.
#include "codes/libseams.h"

#include "engine/seamlog.h"

STYLIBSEAMS g_styLibSeams{};

// SEAM: see libseams.h.
int CmdSelectStyleLibrary(int nMode, CQMToken* /*pToken*/)
{
    EngSeamRecord("CmdSelectStyleLibrary", nMode);
    return g_styLibSeams.nSelectLibrary;
}

// SEAM: see libseams.h.
void StyDeleteNamed(CQMToken* /*pToken*/, BYTE bType)
{
    EngSeamRecord("StyDeleteNamed", bType);
}
