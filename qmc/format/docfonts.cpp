// docfonts.cpp: the document's fonts made current at selection, and the font orientation.
#include "format/docfonts.h"

#include "engine/seamlog.h"

FNTSEAMS g_fntSeams{};

// SEAM: records the call and answers the test's choice; the font layer will load the printer's
// font document of the view and make it current for drawing.
BOOL FntSelectDocumentFonts(VIEWSTATE* /*pPrinterView*/)
{
    EngSeamRecord("FntSelectDocumentFonts");
    return !g_fntSeams.fFailSelect;
}

// SEAM: records the call; the font layer will take the orientation from the printer record.
void FntSetOrientation()
{
    EngSeamRecord("FntSetOrientation");
}
