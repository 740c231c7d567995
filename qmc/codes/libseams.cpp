// libseams.cpp: stand-in of the style library's selection.
#include "codes/libseams.h"

#include "engine/seamlog.h"

STYLIBSEAMS g_styLibSeams{};

// SEAM: see libseams.h.
int CmdSelectStyleLibrary(int nMode, CQMToken* /*pToken*/)
{
    EngSeamRecord("CmdSelectStyleLibrary", nMode);
    return g_styLibSeams.nSelectLibrary;
}
