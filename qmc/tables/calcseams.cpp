// calcseams.cpp: stand-ins for the formula engine's table entries.
// SEAM: every answer comes from g_calcSeams.
#include "tables/calcseams.h"

CALCSEAMS g_calcSeams{};

WORD CalcTableValue(WORD wId)
{
    const auto it = g_calcSeams.tableValues.find(wId);
    return it == g_calcSeams.tableValues.end() ? 0 : it->second;
}

void CalcRefreshEntry(WORD wId) { g_calcSeams.refreshed.push_back(wId); }
