// asyougo.h: the as-you-go proofing state as the application's settings set it, until the
// proofing tools land.
#pragma once

#include "platform/win/wintypes.h"
#include "tools/prfword.h"

#include <cstddef>

// SEAM: the mode byte, the word-end feature byte and the word buffer of the as-you-go state.
struct PRFASYOUGO {
    BYTE bMode;                // bit 0x01 spelling, 0x02 grammar
    BYTE bWordEnd;             // the features that run at a word's end
    BYTE* pWordBuffer;         // the 1,024-byte word buffer (private heap), or null
    BYTE cPassNesting;         // raised while an as-you-go pass checks pages
};
extern PRFASYOUGO g_prfAsYouGo;

// The word-end features a correction needs (ORed into the as-you-go feature byte).
inline constexpr BYTE kPrfWordHookCorrect = 8;
inline constexpr BYTE kPrfWordHookPrompt = 15;
inline constexpr BYTE kPrfWordHookReplace = 9;
// The as-you-go word buffer's size in bytes.
inline constexpr size_t kPrfWordBufferSize = 1024;

// Switches as-you-go proofing off for every kind.
void PrfAsYouGoOffAll();
// ORs the bits into the word-end feature byte and makes the 1,024-byte word buffer when the byte
// is then not 0 and there is none; answers 1.
int AppProofNeedWordHook(BYTE bBits);
