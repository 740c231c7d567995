// mouseseams.cpp: stand-in of the box editor's selection from a press.
#include "graphics/mouseseams.h"

#include "engine/seamlog.h"

// SEAM: see mouseseams.h.
void GfxSelectBoxAt(WORD wBox) { EngSeamRecord("GfxSelectBoxAt", wBox); }
