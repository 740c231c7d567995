// seams_s45.cpp: stand-ins of the display lists' page services for the text range inversion.
#include "display/seams_s45.h"

#include "display/lines/dsppage.h"
#include "engine/seamlog.h"

DSPS45SEAMS g_dspS45Seams{};

// SEAM: see seams_s45.h.
LONG DspPageCentreOffset(const DSPPAGE& page)
{
    EngSeamRecord("DspPageCentreOffset", static_cast<LONG>(page.firstLine));
    return g_dspS45Seams.lPageCentre;
}
