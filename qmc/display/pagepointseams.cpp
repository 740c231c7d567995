// pagepointseams.cpp: stand-ins for the page display's page-point services.
#include "display/pagepointseams.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"

DSPPAGEPOINTSEAMS g_dspPagePointSeams{};

// SEAM: see pagepointseams.h.
LONG DspPageLayoutY(LONG y)
{
    EngSeamRecord("DspPageLayoutY", y);
    return y + g_dspPagePointSeams.lLayoutShift;
}

// SEAM: see pagepointseams.h.
void DspGotoPagePoint(LONG x, LONG y)
{
    EngSeamRecord("DspGotoPagePoint", x);
    EngSeamRecord("DspGotoPagePoint", y);
    if (g_dspPagePointSeams.dwCharCountAt != 0)
        g_fmt.docCharCount = g_dspPagePointSeams.dwCharCountAt;
}
