// calcseams.h: stand-ins for the formula engine's recalculation entries of tables as the
// editing layer's table keys use them, and the current table's flags.
#pragma once

#include "platform/win/wintypes.h"

#include "tables/calc/calcrec.h"

#include <map>
#include <vector>

// What the stand-in keeps and answers; tests set and read it.
struct CALCSEAMS {
    std::vector<WORD> refreshed;                     // table entries refreshed, by id
    std::vector<WORD> recalculated;                  // table entries recalculated, by id
    std::map<WORD, WORD> tableValues;                // the table's value for an id
    BYTE bTableFlags;                                // the current table's flag byte
};
extern CALCSEAMS g_calcSeams;

// SEAM: the recalculation drivers will keep these entries and flags.
// The table's value for an id (0 when it has none); refreshing and recalculating its entry.
[[nodiscard]] WORD CalcTableValue(WORD wId);
void CalcRefreshEntry(WORD wId);
void CalcRecalcEntry(WORD wId);
// The current table's flag byte.
[[nodiscard]] BYTE TblCurrentTableFlags();
