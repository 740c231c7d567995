// varseams.h: stand-ins for the bar records and names that the application variables read,
// until the bars' own work keeps them.
#pragma once

#include "bars/bartable.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct BARVARSEAMS {
    WCHAR16 szKeyboard[kBarNameChars + 1];      // the current keyboard's name
    WCHAR16 szMenu[kBarNameChars + 1];          // the current menu bar's name
};
extern BARVARSEAMS g_barVarSeams;

// SEAM: the current keyboard's and menu bar's names (either pointer may be null).
void BarCurrentKeyboardNames(LPCWSTR16* ppwzKeyboard, LPCWSTR16* ppwzMenu);
