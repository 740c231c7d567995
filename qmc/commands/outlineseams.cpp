// outlineseams.cpp: stand-ins of the editing layer's part of OutlineApply (see outlineseams.h).
#include "commands/outlineseams.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/seamlog.h"

EDTOUTLINESEAMS g_edtOutlineSeams{};

// SEAM: see outlineseams.h.
int EdtOutlineResolve(CQMToken* /*pToken*/)
{
    EngSeamRecord("EdtOutlineResolve");
    return g_edtOutlineSeams.nResolve;
}

// SEAM: see outlineseams.h.
void EdtOutlineApplyRange(CQMToken* /*pToken*/, BYTE hStart, BYTE hEnd, int /*nFlag*/)
{
    // Distances count to the end of the text: the start's is the larger one.
    const ENGMARK* a = g_eng.pfx.marks.aMarks;
    const bool bValid = hStart < kEngMarkSlots && hEnd < kEngMarkSlots;
    const LONG lSpan = bValid ? LONG(a[hStart].dwDist) - LONG(a[hEnd].dwDist) : -1;
    EngSeamRecord("EdtOutlineApplyRange", lSpan);
}

// SEAM: see outlineseams.h.
void EdtOutlineMarkRemoved(WORD wPacket)
{
    EngSeamRecord("EdtOutlineMarkRemoved", wPacket);
}
