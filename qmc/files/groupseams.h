// groupseams.h: the web layer's handler of the web-form codes that the formatter's group-code
// rows call.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the web-form codes 0xD4/0x5C-0x5E, 0x64 and 0x65: records the code word and answers 0.
int WebFormApplyCode(WORD wCode, BYTE* pFlags, BYTE* pData);
