// dspseams.cpp: stand-ins of display services the command frame calls and of the page drawer.
#include "display/dspseams.h"

#include "display/driver/drawreq.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"


// SEAM: the value a scroll sets; the display's scrolling will set and clear it.
WORD g_wDspScrollHold = 0;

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

int DspTakeRecordData(const BYTE* /*pData*/, DWORD cbData)
{
    EngSeamRecord("DspTakeRecordData", long(cbData));
    return 0;
}

DRAWREQ g_dspLastDrawReq{};

BOOL g_dspRefuseDraw = FALSE;

// SEAM: see dspseams.h.
int DspDrawPages(const DRAWREQ* pReq)
{
    EngSeamRecord("DspDrawPages", pReq->mode);
    g_dspLastDrawReq = *pReq;
    if (g_dspRefuseDraw)
        return 0;
    if ((pReq->mode & kDrawLowMask) == kDrawReformat)
        g_eng.redraw.flags = 0;
    return 1;
}

// SEAM: see dspseams.h.
void DspSubDocStateRestore()
{
    EngSeamRecord("DspSubDocStateRestore");
}
