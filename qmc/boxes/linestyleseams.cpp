// linestyleseams.cpp: stand-ins for the box layer's line styles.
#include "boxes/linestyleseams.h"

#include "engine/seamlog.h"

BOXLINESTYLESEAMS g_boxLineStyleSeams;

namespace {
// What a loaded style stands for until the records exist.
BYTE s_bLoadedLineStyle;
}  // namespace

// SEAM: see linestyleseams.h.
void* BoxLoadLineStyle(WORD wPacket)
{
    EngSeamRecord("BoxLoadLineStyle", wPacket);
    return g_boxLineStyleSeams.fLoadFails != 0 ? nullptr : &s_bLoadedLineStyle;
}

// SEAM: see linestyleseams.h.
WORD BoxLineStyleSlot(void* /*pStyle*/)
{
    return g_boxLineStyleSeams.wSlot;
}

// SEAM: see linestyleseams.h.
void BoxFreeLineStyle(void* /*pStyle*/)
{
    EngSeamRecord("BoxFreeLineStyle");
}
