// zoomseams.h: the graphics editor's interactive drawing feedback as zoom by dragging draws its
// rubber band with it, and the figure palette's end, until the graphics editor lands.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// The rubber band: its rectangle in window pixels (anchor at left/top, the moving corner at
// right/bottom) while it runs. Tests set the rectangle a release reads.
struct GFXRUBBERBAND {
    BOOL fActive;
    RECT rc;
};
extern GFXRUBBERBAND g_gfxRubberBand;

// SEAM: starts the rubber band at a window point; the editor will draw it. Records the call.
void GfxRubberBandAnchor(POINT pt);
// SEAM: moves the rubber band's corner to the point given as two position cells (window
// pixels); the editor will redraw it.
void GfxRubberBandUpdate(const TOKENPARAM* pCells);
// SEAM: the rubber band's rectangle as it stands (the final one at a release).
[[nodiscard]] RECT GfxRubberBandRect();
// SEAM: ends the rubber band, erasing it. Records the call.
void GfxRubberBandEnd();
// SEAM: ends the frame's figure palette; records the call.
void FigurePaletteDlgEnd(HWND hPalette);
// SEAM: steps out of the edited box's text to the page's document, and back; each records.
void GfxLeaveBoxText();
void GfxReturnToBoxText();
