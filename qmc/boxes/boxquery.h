// boxquery.h: system-variable queries about one graphics box.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// What the stand-in answers: a test's value function, or none.
struct BOXQUERYSEAMS {
    TOKENPARAM* (*pfnAnswer)(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
};
extern BOXQUERYSEAMS g_boxQuerySeams;

// Runs the query for the box that the selector names; a new cell array or null.
TOKENPARAM* BoxRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount, int nSelector);
