// calcseams.h: stand-ins for the formula engine's table entries as the editing layer's table
// keys use them: a table's value and the refresh of its entry.
#pragma once

#include "platform/win/wintypes.h"

#include "tables/calc/calcrec.h"

#include <map>
#include <vector>

// What the stand-in keeps and answers; tests set and read it.
struct CALCSEAMS {
    std::vector<WORD> refreshed;                     // table entries refreshed, by id
    std::map<WORD, WORD> tableValues;                // the table's value for an id
};
extern CALCSEAMS g_calcSeams;

// SEAM: the formula engine's key index of tables will keep these entries.
// The table's value for an id (0 when it has none); refreshing its entry.
[[nodiscard]] WORD CalcTableValue(WORD wId);
void CalcRefreshEntry(WORD wId);
