// prfword.h: the writing tools' record of a word, which the formatter's move to a word takes.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the writing tools' record of a word being checked: where it lies and its length.
struct PRFWORD {
    DWORD dwPlace;             // the word's place, as the formatter's move to it takes it
    LONG cChars;               // its characters
};
