// docfonts.h: the fonts of a document made current for drawing when the document is selected,
// and the font orientation taken from the current printer.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// What the stand-ins answer; tests set it.
struct FNTSEAMS {
    BOOL fFailSelect;          // FntSelectDocumentFonts fails
};
extern FNTSEAMS g_fntSeams;

// Makes the font document that the printer view carries the current one for drawing. FALSE
// when it cannot be made current.
[[nodiscard]] BOOL FntSelectDocumentFonts(VIEWSTATE* pPrinterView);
// Sets the font orientation from the current printer record.
void FntSetOrientation();
