// excludedcodes.h: the code words that a copied range never hands to the selection writer's
// pending-code bookkeeping (settings codes of the groups 0xD1 to 0xD9 that hold no pair state).
#pragma once

#include "platform/win/wintypes.h"

// 0 for every word of the groups 0xD6, 0xD8 and 0xD9 and for the listed words of the groups 0xD1
// to 0xD4; 1 for every other word (0x02D1 included). No side effects.
[[nodiscard]] int EngCodeNotExcluded(WORD wCode);
