// mouseseams.cpp: stand-ins of the box editor's drag of selected boxes.
#include "graphics/mouseseams.h"

#include "engine/seamlog.h"

// SEAM: see mouseseams.h.
void GfxRunBoxDialog(WORD wCommand) { EngSeamRecord("GfxRunBoxDialog", wCommand); }
