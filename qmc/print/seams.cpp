// seams.cpp: stand-ins for the print front end's state whose own work is not built yet.
#include "print/seams.h"

#include "engine/seamlog.h"

PRNSEAMS g_prnSeams{};

// SEAM: the full routine counts the entries of the link list kept with the printer records.
int ObjLinkCount() { return g_prnSeams.cLinks; }

// SEAM: the print layer will read both settings from the print environment.
BOOL PrnCheckPrinterAtLoad() { return g_prnSeams.fCheckPrinterAtLoad; }
BOOL PrnKeepCurrentPrinter() { return g_prnSeams.fKeepCurrentPrinter; }

// SEAM: records the call and keeps the text; the print layer will show the dialog.
BOOL PrnClosePrepDocDialog()
{
    EngSeamRecord("PrnClosePrepDocDialog");
    return FALSE;
}

void PrnShowPrepDocDialog(int nMode, const WCHAR16* pwzText)
{
    EngSeamRecord("PrnShowPrepDocDialog", nMode);
    g_prnSeams.strPrepText.clear();
    for (const WCHAR16* p = pwzText; p != nullptr && *p != 0; ++p)
        g_prnSeams.strPrepText += char16_t(*p);
}
