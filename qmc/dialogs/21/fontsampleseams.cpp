// fontsampleseams.cpp: stand-in of the font dialog's sample text service (see fontsampleseams.h).
#include "dialogs/21/fontsampleseams.h"

std::u16string g_dlgFontSampleWide;

// SEAM: see fontsampleseams.h.
DLGFONTSAMPLE DlgFontSampleText(BYTE /*bCharSet*/)
{
    if (!g_dlgFontSampleWide.empty())
        return DLGFONTSAMPLE{TRUE, g_dlgFontSampleWide, {}};
    return DLGFONTSAMPLE{FALSE, {}, "AaBbYyZz"};
}
