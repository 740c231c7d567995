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
    BYTE bBoxExclusion;        // kPrnExclude* bits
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
// Bits of the print layer's box exclusion.
inline constexpr BYTE kPrnExcludeMarked = 0x01;   // boxes with print flag 0x80 are left out
// SEAM: the print layer's box exclusion bits; answers g_prnDrawSeams. Printing will set them
// per job.
[[nodiscard]] BYTE PrnBoxExclusion();
// SEAM: the output device's resolution in dots per inch for views that draw for it; answers
// g_prnOutputResolution (600 unless a test sets it). Printing will take it from the device.
[[nodiscard]] LONG PrnOutputResolution();
extern LONG g_prnOutputResolution;
