// fontsampleseams.h: the font dialog's sample text service, as the font sample popup beside the
// bars' font lists asks it, until the font dialog's own sample is built.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// A sample text: the document's text for the font (16-bit) or the sample of the font's script
// (8-bit).
struct DLGFONTSAMPLE {
    BOOL fWide;                 // wide holds the text, else narrow
    std::u16string wide;
    std::string narrow;
};

// SEAM: the sample for a font of character set bCharSet: the selection's text, or the text the
// document offers for the font, while there is one; otherwise the sample of the font's script.
// The stand-in answers g_dlgFontSampleWide when it is not empty, else the narrow text "AaBbYyZz".
[[nodiscard]] DLGFONTSAMPLE DlgFontSampleText(BYTE bCharSet);
extern std::u16string g_dlgFontSampleWide;
