// scrollseams.cpp: stand-ins for the scrolls the cursor moves ask for (see scrollseams.h).
#include "display/scrollseams.h"

#include "engine/seamlog.h"

// SEAM: see scrollseams.h.
void DspScrollCursorLineToTop()
{
    EngSeamRecord("DspScrollCursorLineToTop");
}

// SEAM: see scrollseams.h.
void DspScrollCursorLineToBottom()
{
    EngSeamRecord("DspScrollCursorLineToBottom");
}

// SEAM: see scrollseams.h.
void DspShowRange(LONG yTop, LONG /*yBottom*/)
{
    EngSeamRecord("DspShowRange", yTop);
}
