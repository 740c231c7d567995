// dspseams.cpp: stand-ins of display services the command frame calls; the update driver only
// records its call.
#include "display/dspseams.h"

#include "display/driver/drawreq.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"


// SEAM: the value a scroll sets; the display's scrolling will set and clear it.
WORD g_wDspScrollHold = 0;

// SEAM: records the call and clears the request; the driver will reformat and redraw.
// SEAM: see dspseams.h.
void DspScrollCursorToPercent(int nPercent)
{
    EngSeamRecord("DspScrollCursorToPercent", nPercent);
}

// SEAM: see dspseams.h.
void DspResetPageDefaults(int nOption)
{
    EngSeamRecord("DspResetPageDefaults", nOption);
}

void DspUpdateDisplay()
{
    EngSeamRecord("DspUpdateDisplay", g_eng.redraw.flags);
    g_eng.redraw.flags = 0;
}

int DspTakeRecordData(const BYTE* /*pData*/, DWORD cbData)
{
    EngSeamRecord("DspTakeRecordData", long(cbData));
    return 0;
}

DRAWREQ g_dspLastDrawReq{};

// SEAM: see dspseams.h.
void DspDrawPages(const DRAWREQ* pReq)
{
    EngSeamRecord("DspDrawPages", pReq->mode);
    g_dspLastDrawReq = *pReq;
}

// SEAM: see dspseams.h.
void DspSubDocStateRestore()
{
    EngSeamRecord("DspSubDocStateRestore");
}
