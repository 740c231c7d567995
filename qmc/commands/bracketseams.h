// bracketseams.h: the stand-in for the review layer's bracket check before a backward bracket
// skip. It records its call in the seam log; its answer comes from g_edtSeams.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the review layer's check before a backward bracket skip; answers
// g_edtSeams.iReviewBracketCheck (0: step back).
[[nodiscard]] int EdtReviewBracketCheck();
