// modalseams.cpp: the stand-ins of the engine's modal editing state.
#include "engine/modalseams.h"

#include "engine/seamlog.h"

ENGMODALSEAMS g_engModalSeams{};

// SEAM: see modalseams.h.
BOOL EngOfferModalEditEnd()
{
    EngSeamRecord("EngOfferModalEditEnd", g_engModalSeams.wModalEdit);
    if (g_engModalSeams.fDeclinesEnd)
        return FALSE;
    g_engModalSeams.wModalEdit = 0;
    return TRUE;
}
