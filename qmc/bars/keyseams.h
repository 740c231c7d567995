// keyseams.h: what the document window's keyboard offers the bars, until the bar work builds
// their controls' character and mnemonic handling.
#pragma once

#include "platform/win/wintypes.h"

// The bars that have controls.
inline constexpr int kBarsWithControls = 11;

// What the stand-ins answer; tests set them.
struct BARKEYSEAMS {
    int iMnemonicBar;          // the bar that takes a mnemonic, -1 none
    UINT uMnemonic;            // the character it takes
};
extern BARKEYSEAMS g_barKeySeams;

// SEAM: offers a typed document character to the bars' controls. Records it.
void BarOfferChar(UINT uChar);
// SEAM: offers a mnemonic to bar iBar (0 to kBarsWithControls - 1); TRUE when it took it.
// Records the offer.
BOOL BarMnemonic(int iBar, UINT uChar);
