// printersel.h: changing the current printer (by command, by name, for one print of a file) and
// the printer-change notice; the print view's new resolution; the print objects' end at exit.
// Every change of printer ends in product command 250 (PrnRebuildPrintView, tools/), which
// rebuilds the print view for the current printer and reformats the document.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct IPrintJobSettings;

// What printing asks of the application's floor, filled by start-up (core/connect.h).
struct PRNAPPHOOKS {
    // The application bar repaints a status box (kind 10: the printer's).
    void (*pfnRefreshStatusBox)(int nKind);
    // Deletes and forgets the program's print client (g_pAppPrintClient).
    void (*pfnReleaseClient)();
};
inline PRNAPPHOOKS g_prnAppHooks{};

inline constexpr int kPrnStatusBoxPrinter = 10;

// PrinterSelect (33431): PrinterType, PrinterName, PrinterPort. The current printer's name
// (exactly): 0 at once. Another name becomes the current printer's name and command 250 rebuilds
// the print view; -96 when the name is then empty, else 0.
int PrinterSelect(CQMToken* pToken);
// PrinterSelectByName (34219): the text result is the settings' printer name. Without a parameter
// that is all (0); one text (8- or 16-bit) names the printer, an integer 0 the system's default
// printer, and command 250 is sent with the current printer object kept; any other shape -96.
int PrinterSelectByName(CQMToken* pToken);
// PrintTo (34048): Filename, PrinterName, PrinterDevice, PrinterPort. Opens the file (-96 when it
// does not open), prints it whole on the named printer (selected before and the previous one
// after, only when it differs) and closes it without saving; -96 when a step after the open
// failed, the document closed all the same.
int PrintTo(CQMToken* pToken);

// Tells the print view's graphics device the settings' resolution (and the page width in device
// pixels less one as its extent), and gives the print device's font document the settings'
// printer context when they have one.
void PrnApplyPrinterResolution(IPrintJobSettings* pSettings);

// At exit: withdraws the printer-change notice and releases the program's settings object, then
// deletes the print client. 1 when a client existed, else 0.
int PrnShutdownPrinting();
