// proofflags.h: the as-you-go proofing switches (PrfQueryAutoProofFlags), which the page
// display's line drawer tests before it marks a word.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kPrfAutoSpelling = 0x02;   // spelling as you go is on
inline constexpr UINT kPrfAutoGrammar = 0x04;    // grammar as you go is on
