// internal.h: declarations shared only inside the string library.
#pragma once

#include "platform/maker/qstr/charset.h"

#include <cstddef>

// --- charset_table.cpp ---------------------------------------------------------------------

// Consecutive Unicode characters uFirst to uLast, taking consecutive indexes of a set.
struct CSSEG {
    uint16_t uFirst;
    uint16_t uLast;
};

// A single-byte set: its segments in index order, the number of characters they hold and the
// index of the first one (indexes past 0xFF wrap round to 0).
struct CSSETDEF {
    const CSSEG* pSegs;
    size_t cSegs;
    uint16_t cChars;
    uint8_t iFirst;
};

// A run of the double-byte and private sets: cCount engine characters from chFirst stand for
// cCount Unicode characters from uFirst.
struct CSRUN {
    WCHAR16 chFirst;
    uint16_t uFirst;
    uint16_t cCount;
    uint8_t fFlags;
};
inline constexpr uint8_t kCsRunPacked = 0x01;   // 255 characters a high byte: xxFF is skipped
inline constexpr uint8_t kCsRunOneWay = 0x02;   // engine to Unicode only (a second ideographic space)

extern const CSSETDEF g_csSingleByteSets[kCsSingleByteSets];
extern const CSRUN g_csRuns[];
extern const size_t g_ccsRuns;
extern const CSCASEPAIRS g_csCasePairs[];
extern const size_t g_ccsCasePairs;
