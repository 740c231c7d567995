// boxframeseams.cpp: stand-ins for the box frame the document window asks for.
#include "graphics/boxframeseams.h"

#include "engine/seamlog.h"

// SEAM: see boxframeseams.h.
void GfxRedrawBoxFrame() { EngSeamRecord("GfxRedrawBoxFrame"); }
// SEAM: see boxframeseams.h.
void GfxEraseBoxFrame() { EngSeamRecord("GfxEraseBoxFrame"); }
// SEAM: see boxframeseams.h.
void GfxDrawPendingHandles() { EngSeamRecord("GfxDrawPendingHandles"); }
// SEAM: see boxframeseams.h.
void GfxScrollDragFeedback(HWND /*hWnd*/, int dx, int /*dy*/) { EngSeamRecord("GfxScrollDragFeedback", dx); }
