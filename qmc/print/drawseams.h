// drawseams.h: what the page drawer reads of the print layer until printing's device state is
// built: the output device state and whether facing pages are printed.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct PRNDRAWSEAMS {
    BYTE bDeviceState;         // the output device state (0: the screen)
    BOOL fFacingPages;         // facing pages are printed on one sheet
    BOOL fPrinting;            // the print layer is printing
    BYTE bPrintBits;           // the print layer's print bits (0x06: which page parts it prints)
};
extern PRNDRAWSEAMS g_prnDrawSeams;

// SEAM: the output device state; answers g_prnDrawSeams. Printing will keep it per job.
[[nodiscard]] BYTE PrnOutputDeviceState();
// SEAM: whether facing pages are printed; answers g_prnDrawSeams. The print settings will say.
[[nodiscard]] BOOL PrnFacingPagePrinting();
// SEAM: whether the print layer prints, and its print bits; answer g_prnDrawSeams. The print
// layer will keep them for its job.
[[nodiscard]] BOOL PrnIsPrinting();
[[nodiscard]] BYTE PrnPrintBits();
