// settingseams.h: the proofing bridge's as-you-go switch-off and option query, as the one-setting
// savers use them, until the proofing tools' bridge is built.
#pragma once

#include "platform/win/wintypes.h"

// The bridge's as-you-go option byte that the query answers from; tests set it. Bit 0x02 is
// the prompt option.
extern BYTE g_prfAsYouGoOptions;
inline constexpr BYTE kPrfOptionPrompt = 0x02;

// SEAM: switches the as-you-go modes of the byte off (clears them from the word-end feature
// byte of g_prfAsYouGo); records the byte. The bridge will stop the matching proofing kinds.
void PrfAsYouGoModesOff(BYTE bModes);
// SEAM: the bridge's as-you-go options under the mask (0xFF for all); answers
// g_prfAsYouGoOptions & bMask and records the mask.
[[nodiscard]] BYTE PrfAsYouGoOptions(BYTE bMask);
