// zoomseams.cpp: stand-ins of the graphics editor's rubber band, the figure palette's end and
// the box-text step for zoom by dragging.
#include "graphics/zoomseams.h"

#include "engine/seamlog.h"
#include "engine/tokenparam.h"

GFXRUBBERBAND g_gfxRubberBand;

// SEAM: see zoomseams.h.
void GfxRubberBandAnchor(POINT pt)
{
    g_gfxRubberBand.fActive = TRUE;
    g_gfxRubberBand.rc = RECT{pt.x, pt.y, pt.x, pt.y};
    EngSeamRecord("GfxRubberBandAnchor");
}
// SEAM: see zoomseams.h.
void GfxRubberBandUpdate(const TOKENPARAM* pCells)
{
    if (!g_gfxRubberBand.fActive || pCells == nullptr)
        return;
    g_gfxRubberBand.rc.right = pCells[0].GetValue();
    g_gfxRubberBand.rc.bottom = pCells[1].GetValue();
}
// SEAM: see zoomseams.h.
RECT GfxRubberBandRect() { return g_gfxRubberBand.rc; }
// SEAM: see zoomseams.h.
void GfxRubberBandEnd()
{
    g_gfxRubberBand.fActive = FALSE;
    EngSeamRecord("GfxRubberBandEnd");
}
// SEAM: see zoomseams.h.
void FigurePaletteDlgEnd(HWND) { EngSeamRecord("FigurePaletteDlgEnd"); }
// SEAM: see zoomseams.h.
void GfxLeaveBoxText() { EngSeamRecord("GfxLeaveBoxText"); }
// SEAM: see zoomseams.h.
void GfxReturnToBoxText() { EngSeamRecord("GfxReturnToBoxText"); }
