// drawseams.cpp: stand-ins of the print layer's state for the page drawer.
#include "print/drawseams.h"

#include "boxes/display/displayopts.h"
#include "print/jobformat.h"
#include "print/printerops.h"
#include "print/printsettings.h"
#include "print/runstate.h"
#include "engine/engstate.h"

PRNDRAWSEAMS g_prnDrawSeams{};

// SEAM: see drawseams.h.
BYTE PrnOutputDeviceState()
{
    return g_prnDrawSeams.bDeviceState;
}

// SEAM: see drawseams.h.
BOOL PrnFacingPagePrinting()
{
    return g_prnDrawSeams.fFacingPages;
}

// SEAM: see drawseams.h.
BOOL PrnIsPrinting()
{
    return g_prnDrawSeams.fPrinting;
}

// SEAM: see drawseams.h (the graphics bits are the job's).
BYTE PrnPrintBits()
{
    BYTE b = g_prnDrawSeams.bPrintBits;
    if (g_fPrnOutputJobActive)
        b = BYTE((b & ~kPrnPrintBitsGraphics) | (g_eng.bPrintQuality & kPrnPrintBitsGraphics));
    return b;
}

BYTE PrnBoxExclusion()
{
    return (g_boxDisplayOpts.bSuppressed & kBoxSuppressNoPrint) != 0 ? kPrnExcludeMarked : 0;
}

// SEAM: see drawseams.h.
POINT PrnDevicePageOffset()
{
    return g_prnDrawSeams.ptDeviceOffset;
}

LONG PrnOutputResolution()
{
    LONG lX = 0;
    LONG lY = 0;
    PrnSettingsDpi(PrnProgramSettings(), &lX, &lY);
    return lX;
}

std::vector<PRNRECTCMD>& PrnQueuedRectangles()
{
    static std::vector<PRNRECTCMD> s_cmds;
    return s_cmds;
}

void PrnQueueRectangle(LONG x, LONG y, LONG width, LONG height, int fFill)
{
    if (PrnMarkRectangle(x, y, width, height, BYTE(fFill != 0 ? 1 : 0)) != kPrnJobOk)
        PrnQueuedRectangles().push_back({x, y, width, height, fFill});
}
