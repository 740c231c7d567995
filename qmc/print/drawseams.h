// drawseams.h: what the page drawer reads of the print layer until printing's device state is
// built: the output device state and whether facing pages are printed.
#pragma once

#include "platform/win/wintypes.h"
#include "print/printbits.h"

#include <vector>

// What the stand-ins answer; tests set it.
struct PRNDRAWSEAMS {
    BYTE bDeviceState;         // the output device state (0: the screen)
    BOOL fFacingPages;         // facing pages are printed on one sheet
    BOOL fPrinting;            // the print layer is printing
    BYTE bPrintBits;           // the print layer's print bits (0x06: which page parts it prints)
    POINT ptDeviceOffset;      // the page offset of output device state 13, document units
};
extern PRNDRAWSEAMS g_prnDrawSeams;

// SEAM: the output device state; answers g_prnDrawSeams. Printing will keep it per job.
[[nodiscard]] BYTE PrnOutputDeviceState();
// SEAM: whether facing pages are printed; answers g_prnDrawSeams. The print settings will say.
[[nodiscard]] BOOL PrnFacingPagePrinting();
// SEAM: whether the print layer prints, and its print bits; answer g_prnDrawSeams. The print
// layer will keep them for its job. While a print job is open the print bits' graphics part
// (kPrnPrintBitsGraphics: page borders, table lines, paragraph borders and boxes are printed) is
// the job's: the graphics quality of the engine's print quality byte, which the print run sets
// for the run (0 when the settings leave graphics out).
[[nodiscard]] BOOL PrnIsPrinting();
[[nodiscard]] BYTE PrnPrintBits();
inline constexpr BYTE kPrnPrintBitsGraphics = 0x30;
// The print layer's box exclusion bits: kPrnExcludeMarked while suppressed boxes are set not to
// print (PrintSuppressedBoxes 0, the box display options' kBoxSuppressNoPrint).
[[nodiscard]] BYTE PrnBoxExclusion();
// SEAM: the page offset of the output device of state kPrnDeviceOffsetState, document units;
// answers g_prnDrawSeams. The print layer will take it from its device.
[[nodiscard]] POINT PrnDevicePageOffset();
// The output device's resolution in dots per inch for views that draw for it: the horizontal
// resolution of the print settings (PrnSettingsDpi).
[[nodiscard]] LONG PrnOutputResolution();
// One rectangle command of the print-server client, as the tests read it.
struct PRNRECTCMD {
    LONG x, y, width, height;
    int fFill;
};
std::vector<PRNRECTCMD>& PrnQueuedRectangles();
// Queues a rectangle command (document units; fFill 1 filled, 0 an outline piece) for the print
// server: record 82 of the open job (PrnMarkRectangle), which the spool process draws in the
// graphics state's fill colour (1) or as a line piece of its pen (0). A command that no open job
// takes (no client, no job, a failed write) is kept in PrnQueuedRectangles, which tests read.
void PrnQueueRectangle(LONG x, LONG y, LONG width, LONG height, int fFill);
