// mouseseams.h: the graphics editor's piece that a press on a graphics box calls, until the
// box editor lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: selects or activates the box of the number for editing (the editor will refresh its
// dialog and redraw at the cursor); records the number.
void GfxSelectBoxAt(WORD wBox);
