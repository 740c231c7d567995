// zoomseams.cpp: the stand-in for the held table edit's flush (see zoomseams.h).
#include "engine/zoomseams.h"

#include "engine/seamlog.h"

// SEAM: see zoomseams.h.
void EngFlushTableEdit()
{
    EngSeamRecord("EngFlushTableEdit");
}
