// boxseams.cpp: stand-ins for the property bar's box item records and the current style name.
#include "bars/boxseams.h"

#include "engine/seamlog.h"

BARBOXSEAMS g_barBoxSeams{};

void BarSetBoxItemText(WORD wBox, const std::string& text)
{
    g_barBoxSeams.itemText[wBox] = text;
    ++g_barBoxSeams.cBarNotices;
}

std::string EdtCurrentStyleName()
{
    return g_barBoxSeams.strStyleName;
}

void BarRunFontPreview(bool fFaceBox)
{
    EngSeamRecord("BarRunFontPreview", fFaceBox ? 1 : 0);
}
