// dragseams.cpp: stand-ins of the graphics editor's drag pieces.
// SEAM: answers come from g_gfxDragSeams and calls are recorded; the graphics editor will keep
// its formats, outline and snapping.
#include "graphics/dragseams.h"

#include "engine/seamlog.h"

GFXDRAGSEAMS g_gfxDragSeams{};

BOOL GfxBoxEditorTakesFormat(UINT uFormat)
{
    return g_gfxDragSeams.uBoxFormat != 0 && uFormat == g_gfxDragSeams.uBoxFormat;
}
void GfxEndBoxDrag() { EngSeamRecord("GfxEndBoxDrag"); }
void GfxBoxEditDropped() { EngSeamRecord("GfxBoxEditDropped"); }
void GfxDragOutline(HWND, const RECT& rc) { EngSeamRecord("GfxDragOutline", rc.left); }
POINT GfxSnapDropToPage(POINT pt)
{
    return POINT{pt.x + g_gfxDragSeams.ptSnapShift.x, pt.y + g_gfxDragSeams.ptSnapShift.y};
}

BOOL GfxTableDragPending()
{
    return g_gfxDragSeams.fTableDrag;
}

void GfxSetDragTableSize(WORD wRows, WORD wColumns)
{
    EngSeamRecord("GfxSetDragTableSize", long(wRows) * 1000 + long(wColumns));
}
