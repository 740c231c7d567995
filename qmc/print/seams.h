// seams.h: stand-ins for the print front end's state whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct PRNSEAMS {
    BOOL fCheckPrinterAtLoad;  // the print settings' printer check of loading
    BOOL fKeepCurrentPrinter;  // the print environment's keep-the-current-printer setting
};
extern PRNSEAMS g_prnSeams;

// SEAM: the print settings: whether a loaded document's printer is checked, and whether the
// current printer is kept over the one a document names.
[[nodiscard]] BOOL PrnCheckPrinterAtLoad();
[[nodiscard]] BOOL PrnKeepCurrentPrinter();
