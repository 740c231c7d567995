// asyougo.h: the as-you-go proofing state as the application's settings set it, until the
// proofing tools land.
#pragma once

#include "platform/win/wintypes.h"
#include "tools/prfword.h"

// SEAM: the mode byte, the word-end feature byte and the word buffer of the as-you-go state.
struct PRFASYOUGO {
    BYTE bMode;                // bit 0x01 spelling, 0x02 grammar
    BYTE bWordEnd;             // the features that run at a word's end
    BYTE* pWordBuffer;         // the 1,024-byte word buffer (private heap), or null
    BYTE cPassNesting;         // raised while an as-you-go pass checks pages
};
extern PRFASYOUGO g_prfAsYouGo;

// Switches as-you-go proofing off for every kind.
void PrfAsYouGoOffAll();

