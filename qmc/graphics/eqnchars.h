// eqnchars.h: the height class of a document character as the equation engine lays a character
// record out: how far above the baseline the character reaches.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Height classes.
enum : int {
    kEqnHeightLow = 0,          // no higher than a small letter without ascender ("a", "3")
    kEqnHeightCapital = 1,      // capitals, most digits, full-height shapes
    kEqnHeightAscender = 2,     // small letters with an ascender ("b", "d", "f", "h" ...)
    kEqnHeightT = 3,            // "t", whose stem rises less than an ascender
};

// The class of ch (set ch >> 8, index ch & 0xFF). Only the sets 0 (ASCII), 1 (Latin letters),
// 2 (phonetics), 6 (shapes and box drawing), 8 (Greek) and 10 (Cyrillic) have tables; every
// other set, and an index past its set's table, is class 0.
[[nodiscard]] int EqnCharHeightClass(WCHAR16 ch);
