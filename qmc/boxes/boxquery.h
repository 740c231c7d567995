// boxquery.h: system-variable queries about one graphics box asked from outside the command
// tables.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// Runs the box query wNumber (an envBox number); a new cell array or null. nSelector 0 asks the
// box the queries ask of (the current box, else the second box); a selector above 0 is the shown
// number (from 1) of a listed box, asked through its working attributes (a box not taken up
// answers nothing).
TOKENPARAM* BoxRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount, int nSelector);

