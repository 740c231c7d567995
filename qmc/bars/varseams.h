// varseams.h: stand-ins for the bar records and names that the application variables read,
// until the bars' own work keeps them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The bars of the bar table: 0 to 9 the toolbars, 10 the property bar.
inline constexpr int kBarTableBars = 11;
inline constexpr int kBarPropertyBar = 10;
inline constexpr int kBarNameChars = 40;

// One bar record: its 16-bit name and four state words.
struct BARINFO {
    WCHAR16 szName[kBarNameChars + 1];
    WORD awState[4];
};

// What the stand-ins answer from; tests set it.
struct BARVARSEAMS {
    BARINFO aBars[kBarTableBars];
    int cListed;                                // the bar list's count of shown toolbars
    WCHAR16 szKeyboard[kBarNameChars + 1];      // the current keyboard's name
    WCHAR16 szMenu[kBarNameChars + 1];          // the current menu bar's name
};
extern BARVARSEAMS g_barVarSeams;

// SEAM: the bar table's record of bar i (0 to kBarTableBars - 1); null outside. The bars will
// keep the records as they show, hide and customise their bars.
[[nodiscard]] const BARINFO* BarTableEntry(int i);
// SEAM: the bar list's count of shown toolbars (g_barVarSeams.cListed).
[[nodiscard]] int BarListCount();
// SEAM: the current keyboard's and menu bar's names (either pointer may be null).
void BarCurrentKeyboardNames(LPCWSTR16* ppwzKeyboard, LPCWSTR16* ppwzMenu);
