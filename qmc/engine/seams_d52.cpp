// seams_d52.cpp: stand-ins of engine services that the display's typing-page snapshot and its
// code notice call.
#include "engine/seams_d52.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

// SEAM: see seams_d52.h.
LONG FmtCenterOffset(const DSPPAGE& /*page*/)
{
    EngSeamRecord("FmtCenterOffset(page)");
    return 0;
}

// SEAM: see seams_d52.h.
void EngNoticeStep()
{
    EngSeamRecord("EngNoticeStep", g_eng.bNoticeFlags);
}
