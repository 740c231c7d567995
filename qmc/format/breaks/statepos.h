// statepos.h: FMTSTATEPOS (list 20), where the formatter saved a text state: one record beside
// each record of list 21, in the same order.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

#pragma pack(push, 1)
struct FMTSTATEPOS {
    DWORD textState;        // its record in list 21
    DWORD textOffset;       // text offset of the code that saved the state
    SHORT x;                // where the nested text starts on its line, document units
    SHORT y;                // its baseline below the page top, document units
    SHORT width;            // its width, document units
    BYTE flags;             // the formatter's own
};
#pragma pack(pop)
static_assert(sizeof(FMTSTATEPOS) == 15 && offsetof(FMTSTATEPOS, width) == 12);
