// proofmarkseams.h: what the page display asks of the proofing tools until they land.
#pragma once

#include "platform/win/wintypes.h"
#include "tools/proofflags.h"


// SEAM: the as-you-go proofing switches (kPrfAuto* bits). The stand-in records its call and
// answers g_prfAutoProofFlags; the proofing tools will answer their settings.
[[nodiscard]] UINT PrfQueryAutoProofFlags();
extern UINT g_prfAutoProofFlags;
