// varseams.cpp: stand-ins for the bar records and names the application variables read.
// SEAM: the list count and the names come from g_barVarSeams; the records are the bar table's.
#include "bars/varseams.h"

#include "bars/hideseams.h"

BARVARSEAMS g_barVarSeams{};

const BARINFO* BarTableEntry(int i)
{
    return i >= 0 && i < kBarTableBars ? &g_barTable.aBars[i] : nullptr;
}

int BarListCount() { return g_barVarSeams.cListed; }

void BarCurrentKeyboardNames(LPCWSTR16* ppwzKeyboard, LPCWSTR16* ppwzMenu)
{
    if (ppwzKeyboard != nullptr)
        *ppwzKeyboard = g_barVarSeams.szKeyboard;
    if (ppwzMenu != nullptr)
        *ppwzMenu = g_barVarSeams.szMenu;
}
