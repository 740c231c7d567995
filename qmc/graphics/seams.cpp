// seams.cpp: stand-ins for graphics editing's state whose own work is not built yet.
// SEAM: the answers come from g_gfxSeams; the full layer loads the scanner interface and runs
// the equation editor.
#include "graphics/seams.h"

#include "engine/seamlog.h"

GFXSEAMS g_gfxSeams{};

GFXSHAPEHIT GfxShapeHandleAt(const BOXRECORD& /*box*/, POINT ptPixels)
{
    EngSeamRecord("GfxShapeHandleAt", ptPixels.x);
    return g_gfxSel.shape.hit;
}

BOOL GfxScannerReady() { return g_gfxSeams.fScannerLoaded && !g_gfxSeams.fScanRuns; }
BOOL GfxEquationEdited() { return g_gfxSeams.fEquationEdited; }

// SEAM: see seams.h.
GFXSHAPEEDITSTATE& BoxShapeEditState()
{
    static GFXSHAPEEDITSTATE s_state{};
    return s_state;
}
