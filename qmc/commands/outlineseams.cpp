// outlineseams.cpp: the stand-in of the outline mark's removal note (see outlineseams.h).
#include "commands/outlineseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

// SEAM: see outlineseams.h.
void EdtOutlineMarkRemoved(WORD wPacket)
{
    EngSeamRecord("EdtOutlineMarkRemoved", wPacket);
}
