// proofmarkseams.h: what the page display asks of the proofing tools until they land.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kPrfAutoSpelling = 0x02;   // spelling as you go is on
inline constexpr UINT kPrfAutoGrammar = 0x04;    // grammar as you go is on

// SEAM: the as-you-go proofing switches (kPrfAuto* bits). The stand-in records its call and
// answers g_prfAutoProofFlags; the proofing tools will answer their settings.
[[nodiscard]] UINT PrfQueryAutoProofFlags();
extern UINT g_prfAutoProofFlags;
