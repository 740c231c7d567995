// seams_d52.cpp: stand-ins of engine services that the display's typing-page snapshot calls.
#include "engine/seams_d52.h"

#include "engine/seamlog.h"

// SEAM: see seams_d52.h.
LONG FmtCenterOffset(const DSPPAGE& /*page*/)
{
    EngSeamRecord("FmtCenterOffset(page)");
    return 0;
}
