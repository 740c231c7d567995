// markerseams.h: the SGML element marker that a display line draws before its text.
#pragma once

struct DRAWCTX;

// SEAM: draws the element marker of the context's line when the line carries one and the
// display shows markers; records its call. The element markers work will read the marker from
// the line record and draw it.
void GfxDrawElementMarker(DRAWCTX* pCtx);
