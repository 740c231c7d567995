// markerseams.cpp: stand-in of the SGML element marker of a display line.
#include "graphics/markerseams.h"

#include "engine/seamlog.h"

// SEAM: see markerseams.h.
void GfxDrawElementMarker(DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("GfxDrawElementMarker");
}
