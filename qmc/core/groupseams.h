// groupseams.h: the token layer's handler of the style-off codes that the formatter's group-code
// rows call.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the style-off codes (odd subgroups 0x01-0x0B of group 0xDD) while formatting forward:
// records its call and answers 0 (go on); the full handler may answer 1 (delete) or 5 (restart).
int TokApplyStyleOff(BYTE* pData);
