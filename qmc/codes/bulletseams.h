// bulletseams.h: the bullets-and-numbers default list record, until the styles work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the default list: four words, then three entries of four 32-bit words (level, the two
// numbers of its bullet and numbering kinds, a spare word). The styles work gives them names.
struct CODBULLETLIST {
    WORD awHead[4];
    DWORD aadwEntries[3][4];
};
