// keyseams.cpp: stand-ins for the bars' character and mnemonic handling.
#include "bars/keyseams.h"

#include "engine/seamlog.h"

BARKEYSEAMS g_barKeySeams{.iMnemonicBar = -1, .uMnemonic = 0};

// SEAM: see keyseams.h.
void BarOfferChar(UINT uChar) { EngSeamRecord("BarOfferChar", static_cast<LONG>(uChar)); }
// SEAM: see keyseams.h.
BOOL BarMnemonic(int iBar, UINT uChar)
{
    EngSeamRecord("BarMnemonic", iBar);
    return iBar == g_barKeySeams.iMnemonicBar && uChar == g_barKeySeams.uMnemonic ? TRUE : FALSE;
}
