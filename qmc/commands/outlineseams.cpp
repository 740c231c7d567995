// outlineseams.cpp: stand-ins of the editing layer's part of OutlineApply (see outlineseams.h).
#include "commands/outlineseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

EDTOUTLINESEAMS g_edtOutlineSeams{};

// SEAM: see outlineseams.h.
int EdtOutlineResolve(CQMToken* /*pToken*/)
{
    EngSeamRecord("EdtOutlineResolve");
    return g_edtOutlineSeams.nResolve;
}

// SEAM: see outlineseams.h.
void EdtOutlineMarkRemoved(WORD wPacket)
{
    EngSeamRecord("EdtOutlineMarkRemoved", wPacket);
}
