// varseams.cpp: stand-ins for the bar records and names the application variables read.
// SEAM: the names come from g_barVarSeams.
#include "bars/varseams.h"


BARVARSEAMS g_barVarSeams{};

void BarCurrentKeyboardNames(LPCWSTR16* ppwzKeyboard, LPCWSTR16* ppwzMenu)
{
    if (ppwzKeyboard != nullptr)
        *ppwzKeyboard = g_barVarSeams.szKeyboard;
    if (ppwzMenu != nullptr)
        *ppwzMenu = g_barVarSeams.szMenu;
}
