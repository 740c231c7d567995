// boxquery.h: system-variable queries about one graphics box asked from outside the command
// tables, and the content family's queries until that family keeps its own record.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// Runs the box query wNumber (an envBox number); a new cell array or null. nSelector 0 asks the
// box the queries ask of (the current box, else the second box); a selector above 0 is the shown
// number (from 1) of a listed box, asked through its working attributes (a box not taken up
// answers nothing).
TOKENPARAM* BoxRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount, int nSelector);

// What the content family's query stand-in answers: a test's value function, or none.
struct BOXQUERYSEAMS {
    TOKENPARAM* (*pfnAnswer)(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
};
extern BOXQUERYSEAMS g_boxQuerySeams;

// SEAM: the content family's query (the text, image and equation contents' answers, envBoxText*,
// envBoxImage*, envBoxEquation*). The content families will answer from their records; the
// stand-in records the number and answers what a test's value function gives, else nothing.
TOKENPARAM* BoxContentQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
