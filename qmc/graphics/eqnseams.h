// eqnseams.h: the equation editor's record as the application core clears it, until the
// equation editor lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the equation editor's 28-byte record; the editor gives its fields their meaning.
struct EQNEDITREC {
    BYTE ab[28];
};
static_assert(sizeof(EQNEDITREC) == 28);
