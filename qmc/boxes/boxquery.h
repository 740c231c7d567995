// boxquery.h: system-variable queries about one graphics box.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// Runs the query for the box that the selector names; a new cell array or null.
TOKENPARAM* BoxRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount, int nSelector);
