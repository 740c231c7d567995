// groupseams.h: the token layer's handler of the style-off codes that the formatter's group-code
// rows call.
#pragma once

#include "platform/win/wintypes.h"

// The style-off codes (odd subgroups 0x01-0x0B of group 0xDD) while formatting forward, with the
// cursor before the code: the style the code names ends, and the attributes its codes switched
// on are put back as they were where its on code stands (FmtStyleOffAttrsEnd). Answers 0 (go
// on); 1 (delete) and 5 (restart) are the other answers a handler may give.
int TokApplyStyleOff(BYTE* pData);
