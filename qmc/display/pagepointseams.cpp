// pagepointseams.cpp: the stand-in for the page display's page-layout conversion.
#include "display/pagepointseams.h"

#include "engine/seamlog.h"

DSPPAGEPOINTSEAMS g_dspPagePointSeams{};

// SEAM: see pagepointseams.h.
LONG DspPageLayoutY(LONG y)
{
    EngSeamRecord("DspPageLayoutY", y);
    return y + g_dspPagePointSeams.lLayoutShift;
}

