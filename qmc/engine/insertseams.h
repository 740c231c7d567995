// insertseams.h: the selection bracket of code-inserting commands and the document unit factor,
// as their callers use them until the engine's document-window glue work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct ENGINSERTSEAMS {
    int nSelectStart;                     // what EngSelectStart answers: 1 a bracket was opened
    LONG lDocUnitFactor = 1;              // the vertical document unit factor of EngMulDocUnit
};
extern ENGINSERTSEAMS g_engInsertSeams;

// Opens the selection bracket of a command that inserts codes: 1 when a selection was started
// (AppEndModalState closes it), 0 when selection is locked or has no anchor.
int EngSelectStart(int nFlags, int nDirection = 0);

// n vertical document units at the current view's scale.
[[nodiscard]] LONG EngMulDocUnit(LONG n);
