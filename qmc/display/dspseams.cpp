// dspseams.cpp: stand-ins of display services the command frame calls.
#include "display/dspseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"


// SEAM: the value a scroll sets; the display's scrolling will set and clear it.
WORD g_wDspScrollHold = 0;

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

// SEAM: see dspseams.h.
void DspSubDocStateRestore()
{
    EngSeamRecord("DspSubDocStateRestore");
}
