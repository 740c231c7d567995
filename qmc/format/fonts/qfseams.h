// qfseams.h: the font services QuickFormat uses, until the font work lands: the attribute
// switches, the current font records, the underline settings and the font object that applies
// a size and attributes.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <string>

// A font as the Font command takes it: the face, the size and the record's five enumerations
// and integer.
struct FNTQFFONT {
    std::u16string face;
    LONG lSize;                // the font record's size
    std::array<LONG, 5> alEnum;
    LONG lExtra;
};

// What the stand-ins answer; tests set it.
struct FNTQFSEAMS {
    DWORD dwAttributes;        // bit i: attribute switch i of 17
    FNTQFFONT font;
    FNTQFFONT asianFont;
    BOOL fAsianText;           // Asian text support is on
    std::array<BYTE, 3> abUnderline;   // the underline settings; 0xFF unset
    SHORT sUnderlineColour;    // -1 unset
};
extern FNTQFSEAMS g_fntQfSeams;

inline constexpr int kFntAttributeSwitches = 17;

// SEAM: the 17 attribute switches at the insertion point, or at the selection's start.
[[nodiscard]] DWORD FntAttributeSwitches();
// SEAM: the current font record (the Asian one with fAsian).
void FntCurrentFont(FNTQFFONT* pFont, BOOL fAsian);
// SEAM: the current underline settings and colour.
void FntUnderlineSettings(std::array<BYTE, 3>* pabSettings, SHORT* psColour);
[[nodiscard]] BOOL FntAsianTextSupport();
// SEAM: the font object applies a size (its units) and the attributes of the mask; records the
// size. The font work will send FontSize and set the switches.
void FntObjectApply(float fSize, DWORD dwAttributes, DWORD dwMask, BOOL fAsian);
