// regionseams.cpp: the stand-in of the named-region tree.
#include "engine/regionseams.h"

ENGREGIONSEAMS g_engRegionSeams{};

// SEAM: see regionseams.h.
ENGREGIONNODE* EngRegionNode(WORD wId)
{
    if (wId == 0)
        return nullptr;
    for (ENGREGIONNODE& n : g_engRegionSeams.nodes)
        if (n.wId == wId)
            return &n;
    return nullptr;
}
