// seams.h: stand-ins for the print front end's state whose own work is not built yet.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// What the stand-ins answer from; tests set it.
struct PRNSEAMS {
    int cLinks;                // entries of the link list
    BOOL fCheckPrinterAtLoad;  // the print settings' printer check of loading
    BOOL fKeepCurrentPrinter;  // the print environment's keep-the-current-printer setting
    std::u16string strPrepText;   // the text PrnShowPrepDocDialog showed last
};
extern PRNSEAMS g_prnSeams;

// The number of entries in the link list.
[[nodiscard]] int ObjLinkCount();
// SEAM: the print settings: whether a loaded document's printer is checked, and whether the
// current printer is kept over the one a document names.
[[nodiscard]] BOOL PrnCheckPrinterAtLoad();
[[nodiscard]] BOOL PrnKeepCurrentPrinter();
// SEAM: shows the text in the modeless printer-preparation dialog; the stand-in records the
// call with nMode and keeps the text in g_prnSeams.
void PrnShowPrepDocDialog(int nMode, const WCHAR16* pwzText);
// SEAM: closes the modeless printer-preparation dialog (CPrepDocPrintDlg) when one is shown and
// enables the main window again; TRUE when one was closed. The print front end shows none yet:
// the stand-in records the call and answers FALSE.
BOOL PrnClosePrepDocDialog();
