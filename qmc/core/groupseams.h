// groupseams.h: the token layer's handler of the style-off codes that the formatter's group-code
// rows call.
#pragma once

#include "platform/win/wintypes.h"

// The style-off codes (odd subgroups 0x01-0x0B of group 0xDD) while formatting forward, the
// cursor before the code: a style's off code 0x05DD ends the attributes its style's codes
// switched on (FmtStyleOffAttrsEnd); the code stays and the layout goes on (0). 1 (delete) and 5
// (restart) are the other answers a handler may give.
int TokApplyStyleOff(BYTE* pData);
