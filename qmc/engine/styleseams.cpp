// styleseams.cpp: stand-ins for the style and outline routines (see styleseams.h).
#include "engine/styleseams.h"

#include "engine/seamlog.h"

#include <cassert>

ENGSTYLESEAMS g_engStyleSeams{};

// SEAM: see styleseams.h.
WORD PfxStyleFromTemplatesByNumber(UINT uNumber, int /*nOrder*/)
{
    EngSeamRecord("PfxStyleFromTemplatesByNumber", uNumber);
    return g_engStyleSeams.wTemplateId;
}

// SEAM: see styleseams.h.
int EngStyleMarkWalk()
{
    EngSeamRecord("EngStyleMarkWalk");
    return g_engStyleSeams.iMarkWalk;
}

// SEAM: see styleseams.h.
void PfxStyleRefresh(WORD wId)
{
    EngSeamRecord("PfxStyleRefresh", wId);
}

// SEAM: see styleseams.h.
void EngRefreshStyles()
{
    EngSeamRecord("EngRefreshStyles");
}
